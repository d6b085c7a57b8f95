#include "core/Proprietes.h"

#include <gtest/gtest.h>

namespace cas_ProprietesTest {

using V = TypeValeurProp;

QString Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const ExceptionZef& e) {
        return e.message();
    }
    return QStringLiteral("<pas d'exception>");
}

QStringList Feuilles(const TProprietes& arbre) {
    QStringList r;
    auto e = arbre.CreerEnumerateur();
    while (e->Suivant())
        r << e->Courant().Nom;
    return r;
}

QStringList NomsNiveau(const TProprietes& arbre) {
    QStringList r;
    for (int i = 0; i < arbre.Nombre(); ++i) {
        QString nom;
        V v;
        arbre.Element(i, nom, v);
        r << nom;
    }
    return r;
}

TEST(ProprietesChemins, AffecterCreeLesNiveauxIntermediaires) {
    TProprietes p;
    p.Affecter(QStringLiteral("a.b.c"), V::DepuisInteger(7));
    EXPECT_EQ(p.Nombre(), 1);
    EXPECT_TRUE(p.Existe(QStringLiteral("a")));
    EXPECT_TRUE(p.Existe(QStringLiteral("a.b")));
    EXPECT_TRUE(p.Existe(QStringLiteral("a.b.c")));
    EXPECT_FALSE(p.Existe(QStringLiteral("a.b.d")));
    EXPECT_FALSE(p.Existe(QStringLiteral("z.b")));
    EXPECT_EQ(p.ObtenirValeur(QStringLiteral("a")).Genre, tvProprietes);
    EXPECT_EQ(p.ObtenirValeur(QStringLiteral("a.b")).LireProprietes()->Nombre(), 1);
    EXPECT_EQ(p.ObtenirValeur(QStringLiteral("a.b.c")).LireInteger(), 7);
}

TEST(ProprietesChemins, AjouterRefuseUnDoublonAffecterRemplace) {
    TProprietes p;
    p.Ajouter(QStringLiteral("x.y"), V::DepuisInteger(1));
    EXPECT_THROW(p.Ajouter(QStringLiteral("x.y"), V::DepuisInteger(2)), EExceptionProprieteDoublon);
    // Names ignore letter case: "X.Y" is the same entry.
    EXPECT_THROW(p.Ajouter(QStringLiteral("X.Y"), V::DepuisInteger(2)), EExceptionProprieteDoublon);
    EXPECT_EQ(p.ObtenirValeur(QStringLiteral("x.y")).LireInteger(), 1);

    p.Affecter(QStringLiteral("X.Y"), V::DepuisChaine(QStringLiteral("deux")));
    p.Affecter(QStringLiteral("x.y"), V::DepuisChaine(QStringLiteral("trois")));
    EXPECT_EQ(p.ObtenirValeur(QStringLiteral("x.y")).LireChaine(), QStringLiteral("trois"));
    // The entry keeps the spelling it was first stored under.
    EXPECT_EQ(NomsNiveau(*p.ObtenirValeur(QStringLiteral("x")).LireProprietes()),
              QStringList{QStringLiteral("y")});
    EXPECT_EQ(p.Nombre(), 1);
}

TEST(ProprietesChemins, NomsSansCasseMaisAvecAccents) {
    TProprietes p;
    p.Affecter(QStringLiteral("a.b"), V::DepuisInteger(5));
    EXPECT_EQ(p.ObtenirValeur(QStringLiteral("A.B")).LireInteger(), 5);
    p.Ajouter(QStringLiteral("ete"), V::DepuisInteger(1));
    p.Ajouter(QStringLiteral("été"), V::DepuisInteger(2)); // accents make another name
    EXPECT_EQ(p.ObtenirValeur(QStringLiteral("ÉTÉ")).LireInteger(), 2);
    p.Ajouter(QStringLiteral("B"), V::DepuisInteger(3));
    p.Ajouter(QStringLiteral("c"), V::DepuisInteger(4));
    EXPECT_EQ(NomsNiveau(p), (QStringList{"a", "B", "c", "ete", "été"}));
}

TEST(ProprietesChemins, ErreursDeChemin) {
    TProprietes p;
    p.Affecter(QStringLiteral("a"), V::DepuisInteger(1));

    EXPECT_EQ(Message([&] { p.Affecter(QStringLiteral("a.b"), V::DepuisInteger(2)); }),
              QStringLiteral("Path invalide : sous-propriete de type 0 et non 6 (tvProprietes)"));
    EXPECT_THROW(p.Affecter(QStringLiteral("a.b"), V::DepuisInteger(2)), EExceptionProprietePathInvalide);

    EXPECT_FALSE(p.Existe(QStringLiteral("a.b")));
    V v;
    EXPECT_EQ(Message([&] { p.ChercherValeur(QStringLiteral("a.b"), v); }),
              QStringLiteral("Path invalide : sous-propriété de type 0 et non 6 (tvProprietes)"));
    EXPECT_EQ(Message([&] { p.Extraire(QStringLiteral("a.b")); }),
              QStringLiteral("Path invalide : sous-propriété de type 0 et non 6 (tvProprietes)"));

    EXPECT_EQ(Message([&] { p.Affecter(QStringLiteral(".a"), V::DepuisInteger(2)); }),
              QStringLiteral("Séparateur \".\" mal placé dans \".a\""));
    EXPECT_EQ(Message([&] { p.Affecter(QStringLiteral("b..c"), V::DepuisInteger(2)); }),
              QStringLiteral("Séparateur \".\" mal placé dans \".c\""));

    EXPECT_EQ(Message([&] { p.ObtenirValeur(QStringLiteral("x.y")); }),
              QStringLiteral("Propriété non trouvée : x.y"));
    EXPECT_THROW(p.ObtenirValeur(QStringLiteral("x")), EExceptionProprieteInexistante);
    EXPECT_FALSE(p.ChercherValeur(QStringLiteral("x.y"), v));

    // The failed store above left the level as it was, apart from the sub-tree "b" it created.
    EXPECT_EQ(NomsNiveau(p), (QStringList{"a", "b"}));
    EXPECT_EQ(p.ObtenirValeur(QStringLiteral("a")).LireInteger(), 1);
}

TEST(ProprietesValeurs, LecteursVerifientLeGenre) {
    const V v = V::DepuisBooleen(true);
    EXPECT_EQ(Message([&] { v.LireInteger(); }), QStringLiteral("Type mismatch : 0 attendu 5 trouvé"));
    EXPECT_THROW(v.LireChaine(), EExceptionProprieteTypeMismatch);
    EXPECT_THROW(V::DepuisInteger(1).LireCardinal(), EExceptionProprieteTypeMismatch);
    EXPECT_THROW(V::DepuisExtended(1).LireDateTime(), EExceptionProprieteTypeMismatch);
    EXPECT_TRUE(v.LireBooleen());

    EXPECT_EQ(V::DepuisInteger(-5).LireInteger(), -5);
    EXPECT_EQ(V::DepuisCardinal(4000000000u).LireCardinal(), 4000000000u);
    EXPECT_EQ(V::DepuisInt64(-9000000000LL).LireInt64(), -9000000000LL);
    EXPECT_EQ(V::DepuisChaine(QStringLiteral("Élève ✓")).LireChaine(), QStringLiteral("Élève ✓"));
    EXPECT_EQ(V::DepuisChaine(QStringLiteral("é")).Texte, QByteArray("\xC3\xA9"));
    const quint8 octets[3] = {1, 2, 3};
    const V e = V::CreerEnsemble(octets, 3);
    EXPECT_EQ(e.LireEnsemble()[2], 3);
    EXPECT_EQ(e.LireEnsemble()[3], 0);
    quint8 large[40];
    for (int i = 0; i < 40; ++i)
        large[i] = static_cast<quint8>(i);
    const V tronque = V::CreerEnsemble(large, 40); // only the first 32 bytes are kept
    EXPECT_EQ(tronque.LireEnsemble()[31], 31);
}

TEST(ProprietesValeurs, ValeursEgales) {
    const quint8 a[2] = {1, 2}, b[2] = {1, 3};
    auto sousArbre = std::make_shared<TProprietes>();
    struct Cas {
        const char* nom;
        V x, y;
        bool egales;
    };
    const Cas cas[] = {
        {"entiers", V::DepuisInteger(3), V::DepuisInteger(3), true},
        {"entier et cardinal", V::DepuisInteger(3), V::DepuisCardinal(3), false},
        {"entiers differents", V::DepuisInteger(3), V::DepuisInteger(4), false},
        {"int64", V::DepuisInt64(1LL << 40), V::DepuisInt64(1LL << 40), true},
        {"reels dans la tolerance", V::DepuisExtended(1e20), V::DepuisExtended(1e20 + 1000), true},
        {"reels hors tolerance", V::DepuisExtended(1.0), V::DepuisExtended(1.0 + 1e-12), false},
        {"petits reels", V::DepuisExtended(0), V::DepuisExtended(1e-17), true},
        {"textes", V::DepuisChaine("abc"), V::DepuisChaine("abc"), true},
        {"textes casse", V::DepuisChaine("abc"), V::DepuisChaine("ABC"), false},
        {"booleens", V::DepuisBooleen(true), V::DepuisBooleen(false), false},
        {"ensembles", V::CreerEnsemble(a, 2), V::CreerEnsemble(a, 2), true},
        {"ensembles differents", V::CreerEnsemble(a, 2), V::CreerEnsemble(b, 2), false},
        {"blobs", V::CreerBlob("xyz"), V::CreerBlob("xyz"), true},
        {"blobs de tailles differentes", V::CreerBlob("xy"), V::CreerBlob("xyz"), false},
        {"dates", V::DepuisDateTime(45000.5), V::DepuisDateTime(45000.5), true},
        {"dates differentes", V::DepuisDateTime(45000.5), V::DepuisDateTime(45000.5000001), false},
        {"meme sous-arbre", V::DepuisProprietes(sousArbre), V::DepuisProprietes(sousArbre), true},
        {"sous-arbres distincts", V::DepuisProprietes(nullptr), V::DepuisProprietes(nullptr), false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(V::ValeursEgales(c.x, c.y), c.egales) << c.nom;
}

TEST(ProprietesValeurs, LibererValeur) {
    V s = V::DepuisProprietes(nullptr);
    s.LibererValeur();
    EXPECT_EQ(s.Proprietes, nullptr);
    V b = V::CreerBlob("abc");
    b.LibererValeur();
    EXPECT_EQ(b.LireBlob().size(), 0);
}

TEST(ProprietesEnumeration, FeuillesEnProfondeurDansLOrdreDesNoms) {
    TProprietes p;
    p.Affecter(QStringLiteral("x"), V::DepuisInteger(1));
    p.Affecter(QStringLiteral("g.y"), V::DepuisInteger(2));
    p.Affecter(QStringLiteral("g.e"), V::DepuisProprietes(nullptr));
    EXPECT_EQ(Feuilles(p), (QStringList{"g.y", "x"}));

    p.Affecter(QStringLiteral("a.b.c"), V::DepuisBooleen(true));
    p.Affecter(QStringLiteral("a.b.D"), V::DepuisBooleen(true));
    p.Affecter(QStringLiteral("vide"), V::DepuisProprietes(nullptr));
    EXPECT_EQ(Feuilles(p), (QStringList{"a.b.c", "a.b.D", "g.y", "x"}));

    auto e = p.CreerEnumerateur();
    EXPECT_THROW(e->Courant(), EExceptionProprieteInexistante); // before the first leaf
    ASSERT_TRUE(e->Suivant());
    const TProprietes::TypeCoupleEnumere c = e->Courant();
    EXPECT_EQ(c.Nom, QStringLiteral("a.b.c"));
    EXPECT_TRUE(c.Valeur.LireBooleen());
    while (e->Suivant()) {
    }
    EXPECT_FALSE(e->Suivant()); // stays at the end

    TProprietes vide;
    EXPECT_TRUE(Feuilles(vide).isEmpty());
}

TEST(ProprietesNiveau, ElementEtBornes) {
    TProprietes p;
    p.Affecter(QStringLiteral("b"), V::DepuisInteger(2));
    p.Affecter(QStringLiteral("a"), V::DepuisInteger(1));
    QString nom;
    V v;
    p.Element(0, nom, v);
    EXPECT_EQ(nom, QStringLiteral("a"));
    EXPECT_EQ(v.LireInteger(), 1);
    EXPECT_EQ(Message([&] { p.Element(2, nom, v); }), QStringLiteral("Index propriété hors limites (2)"));
    EXPECT_THROW(p.Element(-1, nom, v), EExceptionProprieteInexistante);
    p.Vider();
    EXPECT_EQ(p.Nombre(), 0);
}

TEST(ProprietesNiveau, Extraire) {
    TProprietes p;
    p.Affecter(QStringLiteral("s.t"), V::DepuisInteger(1));
    p.Affecter(QStringLiteral("s.u.v"), V::DepuisInteger(2));
    p.Affecter(QStringLiteral("n"), V::CreerBlob("abc"));

    std::shared_ptr<TProprietes> u = p.Extraire(QStringLiteral("S.U"));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->ObtenirValeur(QStringLiteral("v")).LireInteger(), 2);
    EXPECT_FALSE(p.Existe(QStringLiteral("s.u")));
    EXPECT_TRUE(p.Existe(QStringLiteral("s.t")));

    EXPECT_EQ(p.Extraire(QStringLiteral("n")), nullptr); // not a sub-tree: removed, nothing handed back
    EXPECT_FALSE(p.Existe(QStringLiteral("n")));
    EXPECT_EQ(p.Extraire(QStringLiteral("absent")), nullptr);
}

TEST(ProprietesNiveau, ClonerCopieEnProfondeur) {
    TProprietes p;
    p.Affecter(QStringLiteral("s.t"), V::DepuisChaine(QStringLiteral("texte")));
    p.Affecter(QStringLiteral("b"), V::CreerBlob("\x01\x02"));
    p.Affecter(QStringLiteral("i"), V::DepuisInteger(3));

    std::unique_ptr<TProprietes> c = p.Cloner();
    EXPECT_EQ(Feuilles(*c), Feuilles(p));
    EXPECT_NE(c->ObtenirValeur(QStringLiteral("s")).Proprietes,
              p.ObtenirValeur(QStringLiteral("s")).Proprietes);
    EXPECT_TRUE(
        V::ValeursEgales(c->ObtenirValeur(QStringLiteral("s.t")), p.ObtenirValeur(QStringLiteral("s.t"))));

    c->Affecter(QStringLiteral("s.t"), V::DepuisInteger(9));
    c->Affecter(QStringLiteral("s.w"), V::DepuisInteger(9));
    EXPECT_EQ(p.ObtenirValeur(QStringLiteral("s.t")).LireChaine(), QStringLiteral("texte"));
    EXPECT_FALSE(p.Existe(QStringLiteral("s.w")));
    EXPECT_EQ(p.ObtenirValeur(QStringLiteral("b")).LireBlob(), QByteArray("\x01\x02"));
}

TEST(ProprietesEchanges, EcrireLirePourChaqueType) {
    TProprietes p;
    qint32 entier = -4;
    quint32 cardinal = 4000000000u;
    qint64 grand = 1LL << 50;
    double reel = 2.5, date = 45000.25;
    QString texte = QStringLiteral("abc");
    bool booleen = true;
    quint8 octet = 200;
    quint8 ensemble[4] = {1, 0, 0, 0x80};

    p.EchangerEntier("o.entier", entier, 1);
    p.EchangerCardinal("o.cardinal", cardinal, 1);
    p.EchangerInt64("o.grand", grand, 1);
    p.EchangerExtended("o.reel", reel, 1);
    p.EchangerDateTime("o.date", date, 1);
    p.EchangerChaine("o.texte", texte, 1);
    p.EchangerBooleen("o.booleen", booleen, 1);
    p.EchangerOctet("o.octet", octet, 1);
    p.EchangerEnsemble("o.ensemble", ensemble, 4, 1);
    EXPECT_EQ(p.ObtenirValeur("o.octet").Genre, tvInteger);
    EXPECT_EQ(p.ObtenirValeur("o.ensemble").Genre, tvSet);
    EXPECT_EQ(p.ObtenirValeur("o.date").Genre, tvDateTime);
    EXPECT_THROW(p.EchangerEntier("o.entier", entier, 1), EExceptionProprieteDoublon); // writing adds

    qint32 entier2 = 0;
    quint32 cardinal2 = 0;
    qint64 grand2 = 0;
    double reel2 = 0, date2 = 0;
    QString texte2;
    bool booleen2 = false;
    quint8 octet2 = 0;
    quint8 ensemble2[4] = {};
    p.EchangerEntier("o.entier", entier2, 0);
    p.EchangerCardinal("o.cardinal", cardinal2, 0);
    p.EchangerInt64("o.grand", grand2, 0);
    p.EchangerExtended("o.reel", reel2, 0);
    p.EchangerDateTime("o.date", date2, 0);
    p.EchangerChaine("o.texte", texte2, 0);
    p.EchangerBooleen("o.booleen", booleen2, 0);
    p.EchangerOctet("o.octet", octet2, 0);
    p.EchangerEnsemble("o.ensemble", ensemble2, 4, 0);
    EXPECT_EQ(entier2, entier);
    EXPECT_EQ(cardinal2, cardinal);
    EXPECT_EQ(grand2, grand);
    EXPECT_EQ(reel2, reel);
    EXPECT_EQ(date2, date);
    EXPECT_EQ(texte2, texte);
    EXPECT_EQ(booleen2, booleen);
    EXPECT_EQ(octet2, octet);
    EXPECT_EQ(0, memcmp(ensemble, ensemble2, 4));
}

TEST(ProprietesEchanges, LectureAbsenteOuDeMauvaisGenre) {
    TProprietes p;
    p.Affecter("c", V::DepuisCardinal(0x1FF));
    p.Affecter("b", V::DepuisBooleen(true));

    qint32 entier = 12;
    p.EchangerEntier("absent", entier, 0);
    EXPECT_EQ(entier, 12);
    p.EchangerEntier("nouveau", entier, 2); // neither reading nor writing
    EXPECT_FALSE(p.Existe("nouveau"));
    EXPECT_THROW(p.EchangerEntier("b", entier, 0), EExceptionProprieteTypeMismatch);
    EXPECT_EQ(entier, 12);

    quint8 octet = 0;
    p.EchangerOctet("c", octet, 0); // low byte of the stored word, whatever the kind
    EXPECT_EQ(octet, 0xFF);

    EXPECT_EQ(p.LireEntierDefaut("absent", 7), 7);
    EXPECT_EQ(p.LireCardinalDefaut("c", 7), 0x1FFu);
    EXPECT_EQ(p.LireChaineDefaut("absent", "d"), QStringLiteral("d"));
    EXPECT_TRUE(p.LireBooleenDefaut("b", false));
    EXPECT_THROW(p.LireEntierDefaut("b", 0), EExceptionProprieteTypeMismatch);
    quint8 ensemble[2] = {9, 9};
    EXPECT_FALSE(p.LireEnsemble("absent", ensemble, 2));
    EXPECT_EQ(ensemble[0], 9);
}

} // namespace cas_ProprietesTest
