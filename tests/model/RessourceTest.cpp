#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinRessource.h"

#include "core/Dictionnaire.h"
#include "database/Version.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace cas_RessourceTest {

// Small stand-ins of the five resource tables: names, counts, a class's calendar, a part's class.
struct TProf {
    std::uint32_t Ident;
    TypeChaineCourte30 Nom;
    TypeChaineCourte16 Prenom;
    std::uint32_t NombreDOccurences;
};
struct TNomme {
    std::uint32_t Ident;
    TypeChaineCourte15 Nom;
    std::uint32_t Lien; // classes: Calendrier; parts: Classe; rooms: NombreDOccurences
};

std::shared_ptr<const TDescriptionTable> DescriptionProf() {
    static const auto d = [] {
        TDeclarationTable<TProf> t(QStringLiteral("PROFESSEUR"), QStringLiteral("TNetProfesseur"));
        t.Champ(QStringLiteral("Nom"), &TProf::Nom)
            .Champ(QStringLiteral("Prenom"), &TProf::Prenom)
            .Champ(QStringLiteral("NombreDOccurences"), &TProf::NombreDOccurences);
        t.Index(false, {t.Cle(&TProf::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte30))});
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

std::shared_ptr<const TDescriptionTable> DescriptionNomme(const char* table, const char* lien) {
    TDeclarationTable<TNomme> t(QString::fromLatin1(table),
                                QStringLiteral("TNet") + QString::fromLatin1(table));
    t.Champ(QStringLiteral("Nom"), &TNomme::Nom).Champ(QString::fromLatin1(lien), &TNomme::Lien);
    t.Index(false, {t.Cle(&TNomme::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte15))});
    t.FormatCourantCompact();
    return t.Construire();
}

class BaseRessources : public INetBaseTables {
public:
    TPublisherStd publisher;
    TNetTableEntite<TProf> profs{*this, DescriptionProf()};
    TNetTableEntite<TNomme> groupes{*this, DescriptionNomme("GROUPE", "Niveau")};
    TNetTableEntite<TNomme> classes{*this, DescriptionNomme("CLASSE", "Calendrier")};
    TNetTableEntite<TNomme> parties{*this, DescriptionNomme("PARTIEDECLASSE", "Classe")};
    TNetTableEntite<TNomme> salles{*this, DescriptionNomme("SALLE", "NombreDOccurences")};
    std::unique_ptr<TNetCalendrier> calendriers = CreerTableCalendrier(*this, VersionProgramme(), 0);

    BaseRessources() {
        for (TNetXiZEF* t : std::initializer_list<TNetXiZEF*>{&profs, &groupes, &classes, &parties, &salles})
            t->CreerXi();
    }
    bool EstDansEtat(int) const override { return false; }
    TPublisherStd* PublisherTables() override { return &publisher; }
    TNetXi* TableXi(const QString&) override { return nullptr; }

    std::uint32_t Prof(const QString& nom, const QString& prenom, std::uint32_t occurrences) {
        TProf p{};
        p.Nom = nom;
        p.Prenom = prenom;
        p.NombreDOccurences = occurrences;
        std::uint32_t n = 0;
        EXPECT_EQ(profs.CreerArticle(p, n), nullptr);
        return n;
    }
    static std::uint32_t Nomme(TNetTableEntite<TNomme>& t, const QString& nom, std::uint32_t lien) {
        TNomme a{};
        a.Nom = nom;
        a.Lien = lien;
        std::uint32_t n = 0;
        EXPECT_EQ(t.CreerArticle(a, n), nullptr);
        return n;
    }
};

// Group components, parts related to each other, room groups.
class RelationsTest : public IRelationsRessources {
public:
    std::map<std::uint32_t, TGenreRessourceEtNumeroDynArray> composantes;
    TNetTableEntite<TNomme>* parties = nullptr;
    std::set<std::pair<std::uint32_t, std::uint32_t>> partiesLiees;
    std::map<std::uint32_t, std::uint32_t> groupeDeSalles;

    bool GroupeAComposante(std::uint32_t g, TypeGenreRessource genre, std::uint32_t n) override {
        for (const auto& c : composantes[g])
            if (c.Genre == std::uint8_t(genre) && c.Numero == n) return true;
        return false;
    }
    TGenreRessourceEtNumeroDynArray ComposantesDuGroupe(std::uint32_t g) override { return composantes[g]; }
    std::uint32_t ClasseDePartie(std::uint32_t p) override { return parties->Article(p).Lien; }
    bool ExisteRelationPartiesDeClasse(std::uint32_t a, std::uint32_t b) override {
        return partiesLiees.count({a, b}) || partiesLiees.count({b, a});
    }
    std::uint32_t GroupeDeSallesEnglobant(std::uint32_t s) override {
        const auto it = groupeDeSalles.find(s);
        return it == groupeDeSalles.end() ? 0 : it->second;
    }
};

TGenreRessourceEtNumero R(TypeGenreRessource g, std::uint32_t n) {
    TGenreRessourceEtNumero r;
    r.Genre = std::uint8_t(g);
    r.Numero = n;
    return r;
}

using G = TypeGenreRessource;

class RessourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto inscrire = [](G g, TNetXi* t) {
            EnregistrerRessource(g, std::make_shared<TRessourceTable>(g, [t] { return t; }));
        };
        inscrire(G::Professeur, &base.profs);
        inscrire(G::Groupe, &base.groupes);
        inscrire(G::Classe, &base.classes);
        inscrire(G::PartieDivision, &base.parties);
        inscrire(G::Salle, &base.salles);
        relations->parties = &base.parties;
        EnregistrerRelationsRessources(relations);
    }
    void TearDown() override {
        for (int g = 0; g < 5; ++g)
            EnregistrerRessource(G(g), nullptr);
        EnregistrerRelationsRessources(nullptr);
    }
    BaseRessources base;
    std::shared_ptr<RelationsTest> relations = std::make_shared<RelationsTest>();
};

TEST(RessourceSansTable, UnregisteredKindsAndOtherValuesAnswerNone) {
    // The start-up registers teachers and classes: take them out, as if nothing were registered.
    for (G g : {G::Professeur, G::Classe, G::Salle})
        EnregistrerRessource(g, nullptr);
    for (G g : {G::Professeur, G::Salle, G(5), G(200)}) {
        EXPECT_EQ(HandleDeRessource(g), nullptr);
        EXPECT_FALSE(RessourceExiste(g, 1));
        EXPECT_EQ(IdentDeRessource(g, 1), 0u);
        EXPECT_EQ(NumeroDeRessourceParIdent(g, 1), 0u);
        EXPECT_EQ(NumeroDeRessourceParDefaut(g), 0u);
        EXPECT_EQ(NumeroRessourceCourante(g), 0u);
        EXPECT_EQ(NombreDOccurencesDeRessource(g, 1), 0);
        QString s = QStringLiteral("gardé");
        LibelleRessourceCourante(g, 0, 0, s);
        EXPECT_EQ(s, QStringLiteral("gardé"));
        LibelleDeRessource(g, 1, 0, 0, s);
        EXPECT_EQ(s, QString());
    }
    EXPECT_EQ(NomDeGenreRessource(G(5)), QStringLiteral("???"));
    EXPECT_EQ(LibelleDeGenreRessource(G(5)), QStringLiteral("???"));
    EXPECT_EQ(NomDeGenreRessource(G::PartieDivision), QStringLiteral("PartieDivision"));
    EXPECT_EQ(TriNomDeRessource(G::Salle), 2);
    EXPECT_EQ(TriNomDeRessource(G(5)), 0);
    // The abstract class answers nothing.
    EXPECT_THROW(ClasseDeRessource(G(5)).Existe(1), ERessourceAbstraite);
    EXPECT_THROW(ClasseDeRessourceDecalee(0).GenreRessource(), ERessourceAbstraite);
    EXPECT_EQ(&ClasseDeRessourceDecalee(3), &ClasseDeRessource(G(7)));
}

TEST_F(RessourceTest, DispatchAnswersForEachKind) {
    const std::uint32_t nd = base.Prof(QString(), QString(), 30000);
    const std::uint32_t dupont = base.Prof(QStringLiteral("Dupont"), QStringLiteral("Anne"), 1);
    const std::uint32_t c6a = BaseRessources::Nomme(base.classes, QStringLiteral("6A"), 0);
    const std::uint32_t vide = BaseRessources::Nomme(base.classes, QString(), 0);
    const std::uint32_t gym = BaseRessources::Nomme(base.salles, QStringLiteral("Gymnase"), 3);

    EXPECT_EQ(ClasseDeRessourceDecalee(3).GenreRessource(), G::Classe);
    EXPECT_EQ(ClasseDeRessource(G::Salle).GenreRessourceEtendu(), 4);
    EXPECT_EQ(HandleDeRessource(G::Classe), &base.classes);
    EXPECT_TRUE(ClasseDeRessource(G::Professeur).EstSansNom(nd));
    EXPECT_FALSE(ClasseDeRessource(G::Professeur).EstSansNom(dupont));
    EXPECT_EQ(NumeroDeRessourceParDefaut(G::Professeur), nd);
    EXPECT_EQ(NumeroDeRessourceParDefaut(G::Classe), vide);
    EXPECT_EQ(IdentDeRessource(G::Classe, c6a), 1u);
    EXPECT_EQ(NumeroDeRessourceParIdent(G::Classe, 2), vide);

    // Counts: stored for teachers and rooms, 1 for the student-bearing kinds, 0 when absent.
    EXPECT_EQ(NombreDOccurencesDeRessource(G::Professeur, nd), 30000);
    EXPECT_EQ(NombreDOccurencesDeRessource(G::Salle, gym), 3);
    EXPECT_EQ(NombreDOccurencesDeRessource(G::Classe, c6a), 1);
    EXPECT_EQ(NombreDOccurencesDeRessource(G::Classe, 99), 0);
    EXPECT_EQ(ClasseDeRessource(G::Classe).NombreDOccurences(99), 0);
    TypeParcoursRessource p{nullptr, G::Salle, gym, 0, {}};
    EXPECT_TRUE(EstRessourceMultiple(p));
    p = {nullptr, G::Professeur, dupont, 0, {}};
    EXPECT_FALSE(EstRessourceMultiple(p));

    // Names and positions, the current record kept.
    ASSERT_TRUE(base.classes.Handle()->XiLire(c6a));
    QString s;
    LibelleDeRessource(G::Professeur, dupont, 0, 0, s);
    EXPECT_EQ(s, QStringLiteral("Dupont Anne"));
    LibelleDeRessource(G::Classe, 42, 0, 0, s);
    EXPECT_EQ(s, QString());
    EXPECT_EQ(NumeroRessourceCourante(G::Classe), c6a);
    EXPECT_EQ(RangRessourceCourante(G::Classe), 2u); // '' sorts before "6A"
    EXPECT_EQ(NumeroDeRessourceAuRang(G::Classe, 1), vide);
    EXPECT_EQ(NumeroDeRessourceAuRang(G::Classe, 3), 0u);
    EXPECT_EQ(RangDeRessource(G::Classe, vide), 1u);
}

TEST_F(RessourceTest, RelationsBetweenResources) {
    const std::uint32_t c1 = BaseRessources::Nomme(base.classes, QStringLiteral("6A"), 0);
    const std::uint32_t c2 = BaseRessources::Nomme(base.classes, QStringLiteral("6B"), 0);
    const std::uint32_t p1 = BaseRessources::Nomme(base.parties, QStringLiteral("6A groupe 1"), c1);
    const std::uint32_t p2 = BaseRessources::Nomme(base.parties, QStringLiteral("6A groupe 2"), c1);
    const std::uint32_t p3 = BaseRessources::Nomme(base.parties, QStringLiteral("6B LV2"), c2);
    const std::uint32_t g = BaseRessources::Nomme(base.groupes, QStringLiteral("Latin"), 0);
    relations->composantes[g] = {R(G::Classe, c1), R(G::PartieDivision, p3)};
    relations->partiesLiees.insert({p1, p2});
    // Rooms 1 < group 10 < group 20.
    relations->groupeDeSalles = {{1, 10}, {10, 20}};

    const struct {
        G g1;
        std::uint32_t n1;
        G g2;
        std::uint32_t n2;
        bool relation, englobe;
    } cas[] = {
        {G::Classe, c1, G::Groupe, g, true, false},
        {G::Groupe, g, G::Classe, c1, true, true},
        {G::Groupe, g, G::Classe, c2, false, false},
        {G::Groupe, g, G::PartieDivision, p3, true, true},
        {G::PartieDivision, p1, G::Classe, c1, true, true},
        {G::Classe, c1, G::PartieDivision, p1, true, true},
        {G::PartieDivision, p1, G::PartieDivision, p2, true, true},
        {G::PartieDivision, p1, G::PartieDivision, p3, false, false},
        {G::PartieDivision, p3, G::Groupe, g, true, false},
        {G::Classe, c1, G::Classe, c2, false, false},
        {G::Classe, c1, G::Classe, c1, true, true},
        {G::Professeur, 1, G::Salle, 1, false, false},
        {G::Professeur, 1, G::Professeur, 2, false, false},
        {G::Salle, 20, G::Salle, 1, true, true},
        {G::Salle, 1, G::Salle, 20, true, false},
        {G::Salle, 10, G::Salle, 2, false, false},
        {G(5), 1, G(5), 1, false, false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(RessourcesEnRelation(c.g1, c.n1, c.g2, c.n2), c.relation)
            << int(c.g1) << ":" << c.n1 << " " << int(c.g2) << ":" << c.n2;
        EXPECT_EQ(RessourceEnglobe(c.g1, c.n1, c.g2, c.n2), c.englobe)
            << int(c.g1) << ":" << c.n1 << " " << int(c.g2) << ":" << c.n2;
    }
    EXPECT_TRUE(GenresIncompatibles(G::Salle, G::Professeur));
    EXPECT_FALSE(GenresIncompatibles(G::PartieDivision, G::Groupe));
    EXPECT_TRUE(GenresIncompatibles(G(9), G(9)));

    // A loop of room groups ends the climb.
    relations->groupeDeSalles[20] = 1;
    EXPECT_FALSE(RessourcesEnRelation(G::Salle, 1, G::Salle, 2));

    // Classes reached by a group made of a class and of a part of another class, nested groups too.
    const std::uint32_t g2 = BaseRessources::Nomme(base.groupes, QStringLiteral("Chorale"), 0);
    relations->composantes[g2] = {R(G::Groupe, g), R(G::PartieDivision, p1)};
    relations->composantes[g].push_back(R(G::Groupe, g2)); // a loop, walked once
    TypeTableauIndices classes;
    classes.Initialiser();
    TypeParcoursRessource p{&classes, G::Groupe, g2, 1, {}};
    EXPECT_FALSE(AjouterClassesDeRessource(p));
    ASSERT_EQ(classes.Nombre, 2u);
    EXPECT_EQ(classes.Element(1), std::min(c1, c2));
    EXPECT_EQ(classes.Element(2), std::max(c1, c2));
}

TEST_F(RessourceTest, CalendarOfAResource) {
    const std::uint32_t cal1 = 1, cal2 = 2;
    const std::uint32_t c1 = BaseRessources::Nomme(base.classes, QStringLiteral("6A"), cal2);
    const std::uint32_t c2 = BaseRessources::Nomme(base.classes, QStringLiteral("6B"), cal1);
    const std::uint32_t p2 = BaseRessources::Nomme(base.parties, QStringLiteral("6B LV2"), c2);
    const std::uint32_t p1 = BaseRessources::Nomme(base.parties, QStringLiteral("6A LV2"), c1);
    const std::uint32_t gc = BaseRessources::Nomme(base.groupes, QStringLiteral("Mixte"), 0);
    const std::uint32_t gp = BaseRessources::Nomme(base.groupes, QStringLiteral("Parties"), 0);
    const std::uint32_t gv = BaseRessources::Nomme(base.groupes, QStringLiteral("Vide"), 0);
    relations->composantes[gc] = {R(G::Classe, c2), R(G::Classe, c1), R(G::PartieDivision, p2)};
    relations->composantes[gp] = {R(G::PartieDivision, p2), R(G::PartieDivision, p1)};
    const std::uint32_t prof = base.Prof(QStringLiteral("Martin"), QString(), 1);

    EXPECT_EQ(CalendrierDeRessource(G::Classe, c1), cal2);
    EXPECT_EQ(CalendrierDeRessource(G::PartieDivision, p2), cal1);
    EXPECT_EQ(CalendrierDeRessource(G::Groupe, gc), cal2); // class c1 has the smaller number
    EXPECT_EQ(CalendrierDeRessource(G::Groupe, gp), cal1); // part p2 has the smaller number
    EXPECT_EQ(CalendrierDeRessource(G::Groupe, gv), 0u);
    EXPECT_EQ(CalendrierDeRessource(G::Professeur, prof), 0u);
    EXPECT_EQ(CalendrierDeRessource(G::Classe, 77), 0u);
    ASSERT_TRUE(base.classes.Handle()->XiLire(c2));
    EXPECT_EQ(CalendrierDeRessource(G::Classe, c1), cal2);
    EXPECT_EQ(NumeroRessourceCourante(G::Classe), c2); // position kept
}

} // namespace cas_RessourceTest
