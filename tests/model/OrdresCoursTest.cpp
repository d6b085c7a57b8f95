// The course orders on a small school: creation of simple courses, copies, deletion, the compaction
// lock and the merge of split courses, week changes and splits, children made and undone. Placement
// goes through a scripted engine that writes through the guarded access, so every write is checked.
#include "BaseCoursRessourcesTest.h"

#include "database/RegistreDependants.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/CompactageCours.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/MoteurPlacement.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/OrdresCreationCours.h"
#include "model/cours/OrdresSuppressionCours.h"
#include "model/cours/SemainesCours.h"
#include "model/cours/VerrouCompactage.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPrioriteRessourceGroupeDeSalles.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QBuffer>
#include <set>

namespace cas_OrdresCoursTest {

using namespace testcoursressources;


// Places and removes through the access; refuses to take off the courses of RefusDepot.
class MoteurOrdresCours : public IMoteurPlacement {
public:
    std::set<std::uint32_t> RefusDepot;
    int Depots = 0;

    IResultat PlacerCoursSurDomaine(int NumeroBase, std::uint32_t Cours, std::uint32_t Place,
                                    TypePeriodeCours Periode, const TDomaine& Domaine, std::int32_t Duree,
                                    std::uint8_t, TypeRefusPlacement& Refus) override {
        InitialiserRefusPlacement(Refus);
        TArticleCours a = TableCours(*NetBaseNumero(NumeroBase))->Article(Cours);
        a.Place = Place;
        a.Periode = Periode;
        a.DomaineCours = Domaine;
        a.Etat = TypeEtatCours::Pose;
        if (Duree != 0) a.Duree = std::uint32_t(Duree);
        return ModifierCoursAcces(AccesEmploiDuTempsDeBase(NumeroBase), Cours, a);
    }
    IResultat DeposerCoursSurDomaine(int NumeroBase, std::uint32_t Cours, const TDomaine& Domaine, bool,
                                     bool) override {
        ++Depots;
        if (RefusDepot.count(Cours) != 0) return std::make_shared<TErreurOperationRefusee>();
        TArticleCours a = TableCours(*NetBaseNumero(NumeroBase))->Article(Cours);
        a.DomaineCours = DomaineDeMot(MotDomaine(a.DomaineCours) & ~MotDomaine(Domaine));
        if (MotDomaine(a.DomaineCours) == 0) {
            a.Place = NONPLACE(NumeroBase);
            a.Etat = TypeEtatCours::APoser;
        }
        return ModifierCoursAcces(AccesEmploiDuTempsDeBase(NumeroBase), Cours, a);
    }
    IResultat PoserCoursFilsSurDomaine(int, std::uint32_t, std::uint32_t, TypePeriodeCours, std::int32_t,
                                       const TDomaine&, std::uint8_t, TypeRefusPlacement& Refus) override {
        InitialiserRefusPlacement(Refus);
        return {};
    }
    std::uint32_t NombreDispositionsFils(int, std::uint32_t) override { return 0; }
};

std::uint64_t Mot(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

TypeRefusMultiple Refus(std::initializer_list<std::pair<int, int>> entrees) {
    TypeRefusMultiple r;
    for (auto [raison, nombre] : entrees) {
        TEntreeRefusMultiple e;
        e.Raison = std::uint8_t(raison);
        e.Nombre = nombre;
        r.push_back(e);
    }
    return r;
}

// What a test compares of a base: every course and relation field that is stored.
struct ImageCours {
    std::uint32_t Ident, IdentifiantCours, Place, Duree, Matiere;
    std::uint64_t Potentiel, Domaine;
    int Etat, Periode, Parente;
    bool operator==(const ImageCours&) const = default;
};
struct ImageRelation {
    std::uint32_t Cours, Composante;
    int Genre;
    std::uint64_t Domaine;
    bool operator==(const ImageRelation&) const = default;
};


class OrdresCours : public EcoleCoursRessources {
protected:
    std::shared_ptr<MoteurOrdresCours> moteur = std::make_shared<MoteurOrdresCours>();
    std::uint32_t matiere = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        DefinirMoteurPlacement(moteur);
        // Every week, weeks A the odd ones, weeks B the even ones.
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        AffecterDomaineFrequence(infos, 0, MasqueDomaine);
        AffecterDomaineFrequence(infos, 1, DomaineDeMot(MotMasqueDomaine & 0xAAAAAAAAAAAAAAAAull));
        AffecterDomaineFrequence(infos, 2, DomaineDeMot(MotMasqueDomaine & 0x5555555555555555ull));
        matiere = TableMatiere(Base())->NumeroMatiereVide();
        ASSERT_NE(matiere, 0u);
        CompteursVerrouillageCompactage() = {};
    }
    void TearDown() override {
        TEmploiDuTemps::LibererEmploisDuTemps();
        LibererAccesEmploiDuTemps();
        DefinirMoteurPlacement({});
        AnalyseChevauchementCours() = {};
        AjoutRessourcesCours() = {};
        OublierReglesDependants(QStringLiteral("COURS"), QStringLiteral("test"));
        CompteursVerrouillageCompactage() = {};
        EcoleCoursRessources::TearDown();
    }

    static TEmploiDuTemps& Edt() { return TEmploiDuTemps::DeBase(0); }

    // An unplaced simple course of duration 2 on the weeks, with an automatic alternation, as the
    // creation order leaves it.
    std::uint32_t Simple(const TDomaine& potentiel = MasqueDomaine) {
        return Place(NONPLACE(0), potentiel, TypeEtatCours::APoser);
    }
    // A simple course placed at that place on all its weeks.
    std::uint32_t Place(std::uint32_t place, const TDomaine& potentiel = MasqueDomaine,
                        TypeEtatCours etat = TypeEtatCours::Pose) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Duree = 2;
        a.DomainePotentiel = potentiel;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.ChoixSemaine = 3;
        a.Etat = etat;
        a.Place = place;
        a.DomaineCours = EtatCoursPlace(etat) ? potentiel : TDomaine{};
        a.AlternanceAutomatique = true;
        // An automatic alternation is the one the course's weeks give.
        a.Alternance = AlternanceAutomatiqueDeCours(*ObtenirNetBase(0), a);
        Cours().Courant() = a;
        EXPECT_FALSE(CreerCoursAcces(AccesEmploiDuTempsDeBase(0)));
        return Cours().Handle()->XiNumeroCourant();
    }
    std::uint32_t Fils(std::uint32_t pere, std::uint32_t place = 0, std::uint32_t duree = 1) {
        const std::uint32_t f = Edt().CreerCoursFils(pere, TypePeriodeCours::SemaineAB, duree, place, 0, 0, 0);
        EXPECT_NE(f, 0u) << Edt().DernierResultat()->GetMessage().toStdString();
        return f;
    }
    std::vector<std::uint32_t> FilsDe(std::uint32_t pere) { return CoursFilsSelonLiens(Base(), pere); }
    // The relations of a course: (kind, resource, weeks), in index order.
    std::vector<ImageRelation> RelationsDe(std::uint32_t cours) {
        std::vector<ImageRelation> l;
        Relations().ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            l.push_back({0, r.Composante, int(r.GenreRessource), Mot(r.DomaineRelation)});
            return false;
        });
        return l;
    }
    std::vector<ImageCours> ImageDesCours() {
        std::vector<ImageCours> l;
        std::vector<std::uint32_t> tous = Cours().Handle()->XiListerNumeros(1);
        std::sort(tous.begin(), tous.end());
        for (const std::uint32_t n : tous) {
            const TArticleCours a = Cours().Article(n);
            l.push_back({a.Ident, a.IdentifiantCours, a.Place, a.Duree, a.Matiere, Mot(a.DomainePotentiel),
                         Mot(a.DomaineCours), int(a.Etat), int(a.Periode), int(a.Parente)});
        }
        return l;
    }
    std::vector<ImageRelation> ImageDesRelations() {
        std::vector<ImageRelation> l;
        std::vector<std::uint32_t> toutes = Relations().Handle()->XiListerNumeros(1);
        std::sort(toutes.begin(), toutes.end());
        for (const std::uint32_t n : toutes) {
            const TArticleRelationCoursRessource r = Relations().Article(n);
            l.push_back({Cours().IdentDeCours(r.Cours), r.Composante, int(r.GenreRessource), Mot(r.DomaineRelation)});
        }
        return l;
    }
    // Two periods, weeks 1 to 20 and 21 to 52, and the whole year.
    void DeuxSemestres() {
        TNetPeriode& periodes = *TablePeriode(Base());
        for (auto [debut, fin] : {std::pair{1, 20}, std::pair{21, 52}}) {
            TArticlePeriode p{};
            InitialiserPeriodeAnneeComplete(p);
            p.Libelle = QStringLiteral("S%1").arg(debut);
            p.LibelleRacine = p.Libelle;
            p.Abreviation = QStringLiteral("S%1").arg(debut).left(2);
            p.DomainePeriode = Semaines(debut, fin);
            std::uint32_t n = 0;
            ASSERT_FALSE(EstEchec(periodes.CreerArticle(p, n)));
        }
    }
    // One period a week: every week set is made of whole periods.
    void PeriodesHebdomadaires() {
        TNetPeriode& periodes = *TablePeriode(Base());
        for (int semaine = 1; semaine <= 52; ++semaine) {
            TArticlePeriode p{};
            InitialiserPeriodeAnneeComplete(p);
            p.Libelle = QStringLiteral("P%1").arg(semaine);
            p.LibelleRacine = p.Libelle;
            p.Abreviation = QString::number(semaine % 100);
            p.DomainePeriode = Semaines(semaine, semaine);
            std::uint32_t n = 0;
            ASSERT_FALSE(EstEchec(periodes.CreerArticle(p, n)));
        }
    }
    // Another course from a record, through the access (its root is itself).
    std::uint32_t CreerDepuis(TArticleCours modele) {
        if (modele.AlternanceAutomatique) modele.Alternance = AlternanceAutomatiqueDeCours(*ObtenirNetBase(0), modele);
        Cours().Courant() = modele;
        EXPECT_FALSE(CreerCoursAcces(AccesEmploiDuTempsDeBase(0)));
        return Cours().Handle()->XiNumeroCourant();
    }
    static void ExpectErreur(const IResultat& r, const char* classe) {
        ASSERT_TRUE(r);
        const auto* e = dynamic_cast<const TErreurEmploiDuTemps*>(r.get());
        ASSERT_NE(e, nullptr) << r->GetMessage().toStdString();
        EXPECT_EQ(e->NomClasse().toStdString(), classe);
    }
};

// ---- Creation of simple courses ----

TEST_F(OrdresCours, CreerDesCoursSimplesAvecLeursRessourcesEtLeurPeriodicite) {
    std::vector<std::uint32_t> crees;
    ASSERT_TRUE(Edt().CreerCoursSimples(2, TypePeriodeCours::SemaineA, Semaines(1, 20), 3, matiere, 0, Grp,
                                        {groupe}, false, crees))
        << Edt().DernierResultat()->GetMessage().toStdString();
    ASSERT_EQ(crees.size(), 2u);
    EXPECT_NE(crees[0], crees[1]);
    for (const std::uint32_t c : crees) {
        const TArticleCours a = Cours().Article(c);
        EXPECT_EQ(a.ChoixSemaine, 1);
        EXPECT_EQ(a.Periode, TypePeriodeCours::SemaineQ);
        EXPECT_EQ(a.Parente, TypeParenteCours::CoursSimple);
        EXPECT_EQ(a.Etat, TypeEtatCours::APoser);
        EXPECT_EQ(a.Place, NONPLACE(0));
        EXPECT_EQ(a.Duree, 3u);
        EXPECT_EQ(Mot(a.DomainePotentiel), Mot(Semaines(1, 20)));
        EXPECT_EQ(Mot(a.DomaineCours), 0u);
        // The group, then its components (a class and a class part), all on the course's weeks.
        const std::uint64_t s = Mot(Semaines(1, 20));
        std::vector<ImageRelation> attendu{{0, groupe, int(Grp), s}, {0, classeB, int(Cla), s}, {0, partieA1, int(Par), s}};
        std::vector<ImageRelation> lu = RelationsDe(c);
        std::sort(lu.begin(), lu.end(), [](auto& x, auto& y) { return std::tie(x.Genre, x.Composante) < std::tie(y.Genre, y.Composante); });
        std::sort(attendu.begin(), attendu.end(), [](auto& x, auto& y) { return std::tie(x.Genre, x.Composante) < std::tie(y.Genre, y.Composante); });
        EXPECT_EQ(lu, attendu);
    }
    EXPECT_NE(Cours().Article(crees[0]).IdentifiantCours, Cours().Article(crees[1]).IdentifiantCours);
}

TEST_F(OrdresCours, LesCreationsRefuseesNeCreentRien) {
    const std::uint32_t nombre = Cours().Nombre();
    struct Cas {
        const char* nom;
        std::int32_t nombre;
        TypePeriodeCours periode;
        TDomaine domaine;
        std::uint32_t duree, matiere;
        std::vector<std::uint32_t> ressources;
        bool sansRessource;
        const char* erreur; // nullptr: nil
    };
    const TDomaine semainesB = DomaineDeMot(Mot(Semaines(1, 20)) & 0x5555555555555555ull);
    const std::vector<Cas> cas{
        {"zéro cours, sans ressource", 0, TypePeriodeCours::SemaineAB, Semaines(1, 4), 1, matiere, {}, false, nullptr},
        {"sans semaine", 1, TypePeriodeCours::SemaineAB, TDomaine{}, 1, matiere, {martin}, false, "TErreurArgumentsInvalides"},
        {"durée nulle", 1, TypePeriodeCours::SemaineAB, Semaines(1, 4), 0, matiere, {martin}, false, "TErreurArgumentsInvalides"},
        {"semaines B pour A", 1, TypePeriodeCours::SemaineA, semainesB, 1, matiere, {martin}, false, "TErreurArgumentsInvalides"},
        {"sans ressource", 1, TypePeriodeCours::SemaineAB, Semaines(1, 4), 1, matiere, {}, false, "TErreurArgumentsInvalides"},
        {"matière morte", 1, TypePeriodeCours::SemaineAB, Semaines(1, 4), 1, 9999, {martin}, false, "TErreurArticleInexistant"},
        {"ressource morte", 1, TypePeriodeCours::SemaineAB, Semaines(1, 4), 1, matiere, {martin, 9999}, false, "TErreurArticleInexistant"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TOrdreCreerCoursSimples ordre(0, c.nombre, c.periode, c.domaine, c.duree, c.matiere, 0, Prof, c.ressources,
                                      c.sansRessource);
        const IResultat r = ordre.Executer();
        if (c.erreur == nullptr)
            EXPECT_FALSE(r);
        else
            ExpectErreur(r, c.erreur);
        EXPECT_TRUE(ordre.CoursCrees.empty());
        EXPECT_EQ(Cours().Nombre(), nombre);
    }
    // Weeks B only are fine for weeks B; no resource is fine when asked.
    TOrdreCreerCoursSimples b(0, 1, TypePeriodeCours::SemaineB, semainesB, 1, matiere, 0, Prof, {}, true);
    EXPECT_FALSE(b.Executer());
    ASSERT_EQ(b.CoursCrees.size(), 1u);
    EXPECT_EQ(Cours().Article(b.CoursCrees[0]).ChoixSemaine, 2);
    EXPECT_TRUE(RelationsDe(b.CoursCrees[0]).empty());
}

TEST_F(OrdresCours, LeCalendrierDesCoursCreesEstCeluiDeLeursClasses) {
    TNetCalendrier& calendriers = *TableDeSlot(HandlesCalendrier, 0);
    TArticleCalendrier cal{};
    TNetCalendrier::InitialiserArticleCalendrier(cal);
    cal.Libelle = QStringLiteral("Lycée");
    cal.ModeleCalendrier = 3;
    cal.Rang = calendriers.NombreDeCalendriers() + 1;
    std::uint32_t calendrier = 0;
    ASSERT_FALSE(EstEchec(calendriers.CreerArticle(cal, calendrier)));
    TNetClasse& classes = *ClassesBaseCourante();
    TArticleClasse b = classes.Article(classeB);
    b.Calendrier = calendrier;
    ASSERT_FALSE(classes.ModifierArticle(classeB, b));
    const std::uint32_t nombre = Cours().Nombre();
    // Two classes of two calendars, none given: refused.
    std::vector<std::uint32_t> crees;
    EXPECT_FALSE(Edt().CreerCoursSimples(1, TypePeriodeCours::SemaineAB, Semaines(1, 4), 1, matiere, 0, Cla,
                                         {classeA, classeB}, false, crees));
    ExpectErreur(Edt().DernierResultat(), "TErreurArgumentsInvalides");
    EXPECT_EQ(Cours().Nombre(), nombre);
    ASSERT_TRUE(Edt().CreerCoursSimples(1, TypePeriodeCours::SemaineAB, Semaines(1, 4), 1, matiere, 0, Cla,
                                        {classeB}, false, crees));
    EXPECT_EQ(Cours().Article(crees[0]).Calendrier, calendrier);
    // A teacher's course takes no calendar.
    ASSERT_TRUE(Edt().CreerCoursSimples(1, TypePeriodeCours::SemaineAB, Semaines(1, 4), 1, matiere, 0, Prof,
                                        {martin}, false, crees));
    EXPECT_EQ(Cours().Article(crees[0]).Calendrier, 0u);
}

TEST_F(OrdresCours, UneTroisiemeCreationQuiEchoueNeLaisseAucunCours) {
    const auto coursAvant = ImageDesCours();
    const std::uint32_t matieres = TableMatiere(Base())->Nombre();
    // Once the second course is made, its subject goes (straight from the table): the third creation
    // names a subject that no longer exists.
    struct Saboteur {
        int creations = 0;
        std::uint32_t matiere = 0;
        void Recevoir(TPublisher&, const TCheminEvenement&, void*) {
            if (++creations == 2) TableMatiere(*ObtenirNetBase(0))->SupprimerArticle(matiere);
        }
    } saboteur{0, matiere};
    TPublisherStd& publisher = *Base().PublisherTables();
    const TCheminEvenement chemin = publisher.CheminTable(&Cours(), TEvenementArticle::ApresCreation);
    publisher.Abonner(chemin, TRappelPublication::De<&Saboteur::Recevoir>(&saboteur));
    std::vector<std::uint32_t> crees;
    EXPECT_FALSE(Edt().CreerCoursSimples(3, TypePeriodeCours::SemaineAB, Semaines(1, 4), 1, matiere, 0, Prof,
                                         {martin}, false, crees));
    publisher.Desabonner(chemin, TRappelPublication::De<&Saboteur::Recevoir>(&saboteur));
    EXPECT_TRUE(crees.empty());
    const auto* e = dynamic_cast<const TErreurCreation*>(Edt().DernierResultat().get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Code(), CodeAccesTransactionAnnulee);
    EXPECT_EQ(e->Genre(), GenreAccesCours);
    ASSERT_EQ(e->NombreResultats(), 1);
    EXPECT_EQ(CodeErreurAcces(e->Resultats().front()), CodeAccesReferenceInvalide);
    // Nothing of the order stays, the subject included.
    EXPECT_EQ(ImageDesCours(), coursAvant);
    EXPECT_EQ(TableMatiere(Base())->Nombre(), matieres);
    EXPECT_TRUE(RelationsDe(1).empty());
}

TEST_F(OrdresCours, LesRessourcesDUneCreationVoyagentParLeursIdents) {
    TOrdreCreerCoursSimples ordre(0, 2, TypePeriodeCours::SemaineAB, Semaines(3, 9), 2, matiere, 0, Prof,
                                  {martin, durand}, false);
    QBuffer tampon;
    tampon.open(QIODevice::ReadWrite);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    ordre.EcrireRequete(f);
    // Resources as Idents, not record numbers.
    std::uint32_t identMartin = 0;
    ASSERT_TRUE(Base().TableXi(QStringLiteral("PROFESSEUR"))->IdentDeNumero(martin, identMartin));
    const QByteArray octets = tampon.data();
    const QByteArray attendu(reinterpret_cast<const char*>(&identMartin), 4);
    EXPECT_TRUE(octets.contains(attendu));
    tampon.seek(0);
    TOrdreCreerCoursSimples relu(0, 0, TypePeriodeCours::SemaineA, TDomaine{}, 0, 0, 0, Cla, {}, true);
    relu.LireRequete(f);
    EXPECT_EQ(relu.NombreCours, 2);
    EXPECT_EQ(relu.Periode, TypePeriodeCours::SemaineAB);
    EXPECT_EQ(Mot(relu.Domaine), Mot(Semaines(3, 9)));
    EXPECT_EQ(relu.Duree, 2u);
    EXPECT_EQ(relu.Matiere, matiere);
    EXPECT_EQ(relu.GenreRessource, Prof);
    EXPECT_EQ(relu.Ressources, (std::vector<std::uint32_t>{martin, durand}));
    EXPECT_FALSE(relu.SansRessource);
    // A count larger than the bytes left is refused before anything is allocated.
    QByteArray tronque = octets.left(octets.size() - 9);
    QBuffer court(&tronque);
    court.open(QIODevice::ReadOnly);
    TBinaryFormatter g(EEncodage::Windows1252, false, &court);
    EXPECT_THROW(relu.LireRequete(g), EErreurFlux);
}

// ---- Copies ----

TEST_F(OrdresCours, DupliquerEnMode1NeCopieQueLesCoursSimplesOuPeres) {
    const std::uint32_t place = Place(4, Semaines(1, 30));
    Lier(place, Prof, martin, Semaines(1, 30));
    Lier(place, Cla, classeA, Semaines(10, 30));
    Lier(place, Sal, salle, Semaines(1, 5));
    const std::uint32_t pere = Simple();
    const std::uint32_t fils = Fils(pere);
    std::vector<std::uint32_t> copies;
    ASSERT_TRUE(Edt().DupliquerCours({777, fils, place}, Semaines(1, 20), 0, 1, copies));
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0], 0u);
    EXPECT_EQ(copies[1], 0u);
    ASSERT_NE(copies[2], 0u);
    const TArticleCours copie = Cours().Article(copies[2]);
    EXPECT_EQ(copie.Etat, TypeEtatCours::APoser);
    EXPECT_EQ(copie.Place, NONPLACE(0));
    EXPECT_EQ(Mot(copie.DomaineCours), 0u);
    EXPECT_EQ(Mot(copie.DomainePotentiel), Mot(Semaines(1, 20)));
    EXPECT_TRUE(copie.EstExtrait);
    EXPECT_NE(copie.IdentifiantCours, Cours().Article(place).IdentifiantCours);
    // Each relation cut to the copy's weeks.
    EXPECT_EQ(RelationsDe(copies[2]), (std::vector<ImageRelation>{{0, martin, int(Prof), Mot(Semaines(1, 20))},
                                                                 {0, classeA, int(Cla), Mot(Semaines(10, 20))},
                                                                 {0, salle, int(Sal), Mot(Semaines(1, 5))}}));
    // The source is untouched.
    EXPECT_EQ(Cours().Article(place).Etat, TypeEtatCours::Pose);
    EXPECT_EQ(RelationsDe(place).size(), 3u);
}

TEST_F(OrdresCours, LesModesDeCopie) {
    const std::uint32_t cours = Simple(Semaines(1, 30));
    Lier(cours, Prof, martin);
    Lier(cours, Sal, salle);
    // Mode 0 on weeks outside the course's: nothing.
    std::vector<std::uint32_t> copies;
    ASSERT_TRUE(Edt().DupliquerCours({cours}, Semaines(25, 40), 0, 0, copies));
    EXPECT_EQ(copies, (std::vector<std::uint32_t>{0}));
    // Mode 3: every relation but the rooms.
    const std::uint32_t sansSalle = Edt().DupliquerCours(cours, Semaines(1, 10), 3);
    ASSERT_NE(sansSalle, 0u);
    EXPECT_EQ(RelationsDe(sansSalle), (std::vector<ImageRelation>{{0, martin, int(Prof), Mot(Semaines(1, 10))}}));
    // A parent: mode 1 copies its children under the copy, mode 4 makes a simple course without them.
    const std::uint32_t pere = Simple(Semaines(1, 30));
    const std::uint32_t f1 = Fils(pere, 0);
    Lier(f1, Prof, durand);
    Fils(pere, 1);
    const std::uint32_t copiePere = Edt().DupliquerCours(pere, Semaines(1, 10), 1);
    ASSERT_NE(copiePere, 0u);
    EXPECT_EQ(Cours().Article(copiePere).Parente, TypeParenteCours::CoursPere);
    const std::vector<std::uint32_t> filsCopies = FilsDe(copiePere);
    ASSERT_EQ(filsCopies.size(), 2u);
    EXPECT_EQ(Mot(Cours().Article(filsCopies[0]).DomainePotentiel), Mot(Semaines(1, 10)));
    EXPECT_EQ(RelationsDe(filsCopies[0]), (std::vector<ImageRelation>{{0, durand, int(Prof), Mot(Semaines(1, 10))}}));
    EXPECT_EQ(FilsDe(pere).size(), 2u);
    const std::uint32_t simple = Edt().DupliquerCours(pere, Semaines(1, 10), 4);
    ASSERT_NE(simple, 0u);
    EXPECT_EQ(Cours().Article(simple).Parente, TypeParenteCours::CoursSimple);
    EXPECT_TRUE(FilsDe(simple).empty());
    // Mode 2 copies a child under its own parent.
    std::vector<std::uint32_t> substitution;
    ASSERT_TRUE(Edt().DupliquerCours({f1}, Semaines(1, 10), 0, 2, substitution));
    ASSERT_NE(substitution[0], 0u);
    EXPECT_EQ(Cours().Article(substitution[0]).CoursPere, pere);
    EXPECT_EQ(FilsDe(pere).size(), 3u);
}

TEST_F(OrdresCours, UneCopieQuiEchoueAuMilieuNeLaisseRienEtLesAutresSeFont) {
    const std::uint32_t c1 = Simple(Semaines(1, 10));
    const std::uint32_t c2 = Simple(Semaines(1, 10));
    const std::uint32_t c3 = Simple(Semaines(1, 10));
    for (const std::uint32_t c : {c1, c2, c3})
        Lier(c, Prof, martin);
    // The second course's class is gone from its table: its relation cannot be copied.
    Lier(c2, Cla, classeB);
    ASSERT_FALSE(EstEchec(Base().TableXi(QStringLiteral("CLASSE"))->SupprimerArticle(classeB)));
    const std::uint32_t nombre = Cours().Nombre();
    const std::uint32_t relations = Relations().Nombre();
    std::vector<std::uint32_t> copies;
    ASSERT_TRUE(Edt().DupliquerCours({c1, c2, c3}, Semaines(1, 5), 0, 1, copies));
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_NE(copies[0], 0u);
    EXPECT_EQ(copies[1], 0u);
    EXPECT_NE(copies[2], 0u);
    EXPECT_EQ(Cours().Nombre(), nombre + 2);
    EXPECT_EQ(Relations().Nombre(), relations + 2);
}

TEST_F(OrdresCours, UnSecondFilsPrendLaPremierePlaceLibreDuPere) {
    const std::uint32_t pere = Simple();
    const std::uint32_t f = Fils(pere, 0, 1);
    Lier(f, Prof, martin);
    const std::uint32_t nouveau = Edt().DupliquerFils(f);
    ASSERT_NE(nouveau, 0u) << Edt().DernierResultat()->GetMessage().toStdString();
    EXPECT_EQ(Cours().Article(nouveau).Place, 1u);
    EXPECT_EQ(Cours().Article(nouveau).CoursPere, pere);
    EXPECT_EQ(RelationsDe(nouveau), RelationsDe(f));
    // The span is full now: nil and no course.
    TOrdreDupliquerFils plein(0, f);
    EXPECT_FALSE(plein.Executer());
    EXPECT_EQ(plein.NouveauCours, 0u);
    EXPECT_EQ(FilsDe(pere).size(), 2u);
    // Refusals.
    ExpectErreur(TOrdreDupliquerFils(0, 999).Executer(), "TErreurArticleInexistant");
    ExpectErreur(TOrdreDupliquerFils(0, pere).Executer(), "TErreurArgumentsInvalides");
}

// ---- Deletion ----

TEST_F(OrdresCours, SupprimerSelonLEtatDuCours) {
    const std::uint32_t impose = Place(3, MasqueDomaine, TypeEtatCours::Impose);
    const std::uint32_t libre = Simple();
    Lier(impose, Prof, martin);
    TypeRefusMultiple refus;
    Edt().SupprimerCours({impose, 999, libre}, 0, refus);
    EXPECT_EQ(refus, Refus({{3, 1}, {1, 1}}));
    EXPECT_TRUE(Cours().CoursExiste(impose));
    EXPECT_FALSE(Cours().CoursExiste(libre));
    EXPECT_EQ(moteur->Depots, 0);
    // With bit 0 the locked course is taken off the grid, then goes with its relations.
    Edt().SupprimerCours({impose}, OptionSuppressionCoursImposes, refus);
    EXPECT_TRUE(refus.empty());
    EXPECT_EQ(moteur->Depots, 1);
    EXPECT_FALSE(Cours().CoursExiste(impose));
    EXPECT_TRUE(RelationsDe(impose).empty());
}

TEST_F(OrdresCours, UnPereDontUnFilsEstRefuseResteEntier) {
    const std::uint32_t pere = Place(2);
    const std::uint32_t f1 = Fils(pere, 0);
    const std::uint32_t f2 = Fils(pere, 1);
    // The children of a placed parent are placed with it.
    for (const std::uint32_t f : {f1, f2}) {
        TArticleCours a = Cours().Article(f);
        a.Etat = TypeEtatCours::Pose;
        a.DomaineCours = MasqueDomaine;
        ASSERT_FALSE(ModifierCoursAcces(AccesEmploiDuTempsDeBase(0), f, a));
    }
    Lier(f1, Prof, martin);
    moteur->RefusDepot = {f2};
    const auto avant = ImageDesCours();
    const auto relationsAvant = ImageDesRelations();
    TypeRefusMultiple refus;
    Edt().SupprimerCours({pere}, 0, refus);
    EXPECT_EQ(refus, Refus({{14, 1}}));
    EXPECT_EQ(ImageDesCours(), avant);
    EXPECT_EQ(ImageDesRelations(), relationsAvant);
    // Without the refusal the children go first, then the parent.
    moteur->RefusDepot.clear();
    Edt().SupprimerCours({pere}, 0, refus);
    EXPECT_TRUE(refus.empty());
    for (const std::uint32_t c : {pere, f1, f2})
        EXPECT_FALSE(Cours().CoursExiste(c));
}

TEST_F(OrdresCours, DesDependantsQuiRefusentGardentLeCours) {
    const std::uint32_t cours = Simple();
    Lier(cours, Prof, martin);
    TRegleDependants regle;
    regle.Nom = QStringLiteral("test");
    regle.Action = EActionDependants::Refuser;
    regle.Collecter = [](const TSuppressionReferencee& s) { return std::vector<std::uint32_t>{s.Numero}; };
    EnregistrerRegleDependants(QStringLiteral("COURS"), regle);
    TypeRefusMultiple refus;
    Edt().SupprimerCours({cours}, 0, refus);
    EXPECT_EQ(refus, Refus({{11, 1}}));
    EXPECT_TRUE(Cours().CoursExiste(cours));
    EXPECT_EQ(RelationsDe(cours).size(), 1u);
}

TEST_F(OrdresCours, SupprimerUnCoursDUnGroupeDeSallesRebatitSesPriorites) {
    TNetSalle& salles = *TableSalle(Base());
    TArticleSalle g = salles.Article(salle);
    g.NombreDOccurences = 2;
    ASSERT_FALSE(salles.ModifierArticle(salle, g));
    const std::uint32_t cours = Simple();
    Lier(cours, Prof, martin);
    Lier(cours, Sal, salle);
    MettreAJourPrioritesGroupeDeSalles(Base(), salle, MasqueDomaine);
    TNetPrioriteRessourceGroupeDeSalles& priorites = *TablePrioriteRessourceGroupeDeSalles(Base());
    ASSERT_EQ(priorites.PrioritesDuGroupe(salle).size(), 1u);
    TypeRefusMultiple refus;
    Edt().SupprimerCours({cours}, 0, refus);
    EXPECT_TRUE(refus.empty());
    EXPECT_TRUE(priorites.PrioritesDuGroupe(salle).empty());
}

// ---- Compaction ----

TEST_F(OrdresCours, LaComparaisonDeCompactage) {
    struct Cas {
        const char* nom;
        std::function<void(TArticleCours&)> changer; // applied to the second copy
        bool fusion;
    };
    const std::vector<Cas> cas{
        {"semblables", [](TArticleCours&) {}, true},
        {"semaines qui se recouvrent", [](TArticleCours& b) { b.DomainePotentiel = Semaines(10, 20); b.DomaineCours = b.DomainePotentiel; }, false},
        {"autre place", [](TArticleCours& b) { b.Place = 7; }, false},
        {"autre durée", [](TArticleCours& b) { b.Duree = 3; }, false},
        {"autre périodicité", [](TArticleCours& b) { b.Periode = TypePeriodeCours::SemaineQ; }, false},
        {"imposé", [](TArticleCours& b) { b.Etat = TypeEtatCours::Impose; }, false},
        // An alternation other than the one its weeks give.
        {"alternance non automatique",
         [](TArticleCours& b) {
             b.AlternanceAutomatique = false;
             b.Alternance = b.Alternance == TableAlternance(*ObtenirNetBase(0))->NumeroAlternanceVide()
                                ? 0
                                : TableAlternance(*ObtenirNetBase(0))->NumeroAlternanceVide();
         },
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t a = Place(5, Semaines(1, 10));
        const std::uint32_t identifiant = Cours().Article(a).IdentifiantCours;
        Lier(a, Prof, martin, Semaines(1, 10));
        TArticleCours modele = Cours().Article(a);
        modele.DomainePotentiel = Semaines(11, 20);
        modele.DomaineCours = Semaines(11, 20);
        c.changer(modele);
        modele.IdentifiantCours = identifiant;
        const std::uint32_t b = CreerDepuis(modele);
        Lier(b, Prof, martin, Semaines(11, 20));
        EXPECT_EQ(CoursIdentiques(a, b, MasqueCompactageCours), c.fusion);
        Edt().CompacterCours({a});
        EXPECT_EQ(Cours().CoursExiste(b), !c.fusion);
        if (c.fusion) {
            EXPECT_EQ(Mot(Cours().Article(a).DomainePotentiel), Mot(Semaines(1, 20)));
            EXPECT_EQ(Mot(Cours().Article(a).DomaineCours), Mot(Semaines(1, 20)));
            EXPECT_EQ(RelationsDe(a), (std::vector<ImageRelation>{{0, martin, int(Prof), Mot(Semaines(1, 20))}}));
        }
    }
}

TEST_F(OrdresCours, EnEchecEtAPoserSeFusionnentEtLAnneeEntiereDevientToutesLesSemaines) {
    const std::uint32_t a = Simple(Semaines(1, 30));
    TArticleCours modele = Cours().Article(a);
    modele.DomainePotentiel = Semaines(31, 52);
    modele.Etat = TypeEtatCours::EnEchec;
    modele.RaisonEchec = 4;
    const std::uint32_t b = CreerDepuis(modele);
    Edt().CompacterCours({b});
    // The course named is the one that stays.
    EXPECT_FALSE(Cours().CoursExiste(a));
    const TArticleCours reste = Cours().Article(b);
    EXPECT_EQ(Mot(reste.DomainePotentiel), Mot(MasqueDomaine));
    EXPECT_EQ(reste.Etat, TypeEtatCours::EnEchec);
    EXPECT_EQ(reste.RaisonEchec, 4);
}

TEST_F(OrdresCours, DesCoursSansIdentifiantNeSeFusionnentPas) {
    // Written straight into the table, as an older file may hold them: no IdentifiantCours.
    std::vector<std::uint32_t> cours;
    for (auto [debut, fin] : {std::pair{1, 10}, std::pair{11, 20}}) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Duree = 2;
        a.DomainePotentiel = Semaines(debut, fin);
        a.Etat = TypeEtatCours::APoser;
        a.Place = NONPLACE(0);
        a.AlternanceAutomatique = true;
        a.IdentifiantCours = 0;
        std::uint32_t n = 0;
        ASSERT_FALSE(Cours().CreerArticle(a, n));
        cours.push_back(n);
    }
    Edt().CompacterCours(cours);
    EXPECT_TRUE(Cours().CoursExiste(cours[0]));
    EXPECT_TRUE(Cours().CoursExiste(cours[1]));
}

TEST_F(OrdresCours, LeVerrouDeCompactageRetardeLaFusion) {
    const std::uint32_t a = Simple(Semaines(1, 10));
    TArticleCours modele = Cours().Article(a);
    modele.DomainePotentiel = Semaines(11, 20);
    const std::uint32_t b = CreerDepuis(modele);
    Edt().VerrouillerCompactage();
    Edt().VerrouillerCompactage();
    Edt().DeverrouillerCompactage({a});
    EXPECT_TRUE(CompactageVerrouille(0));
    EXPECT_TRUE(Cours().CoursExiste(b));
    Edt().CompacterCours({a});
    EXPECT_TRUE(Cours().CoursExiste(b));
    Edt().DeverrouillerCompactage({a});
    EXPECT_FALSE(CompactageVerrouille(0));
    EXPECT_FALSE(Cours().CoursExiste(b));
    // Below 0 it stays 0 and still compacts; a list holding only 0 offers every course.
    TArticleCours c = Cours().Article(a);
    c.DomainePotentiel = Semaines(30, 40);
    const std::uint32_t d = CreerDepuis(c);
    TOrdreVerrouCompactage ordre(0, {0}, -1);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_FALSE(ordre.Verrouille);
    EXPECT_EQ(CompteursVerrouillageCompactage()[0], 0);
    EXPECT_FALSE(Cours().CoursExiste(d));
    EXPECT_EQ(Mot(Cours().Article(a).DomainePotentiel), Mot(Semaines(1, 20)) | Mot(Semaines(30, 40)));
    // An absent course is a reason, not a failure.
    TOrdreVerrouCompactage absent(0, {999}, 0);
    EXPECT_FALSE(absent.Executer());
    EXPECT_EQ(absent.Refus, Refus({{1, 1}}));
}

TEST_F(OrdresCours, UnCompteurMonteDansUneTransactionAnnuleeRedescend) {
    {
        TGardeTransactionOrdre transaction(Base());
        Edt().VerrouillerCompactage();
        EXPECT_TRUE(CompactageVerrouille(0));
    }
    EXPECT_FALSE(CompactageVerrouille(0));
}

// ---- Splits and weeks ----

TEST_F(OrdresCours, UnCoursFractionneSurUnePartieDeSesSemainesPuisRefusionne) {
    DeuxSemestres();
    const std::uint32_t cours = Place(5);
    Lier(cours, Prof, martin);
    Lier(cours, Cla, classeA, Semaines(15, 30));
    const std::uint32_t identifiant = Cours().Article(cours).IdentifiantCours;
    // Cancellations on weeks each piece keeps: they follow their weeks, and come together again.
    TNetAnnulationCours& annulations = *TableAnnulationCours(Base());
    const auto annulees = [&](std::uint32_t c) {
        const std::uint32_t n = annulations.NumeroAnnulation(c, CauseAnnulationManuelle);
        return n == 0 ? 0 : Mot(annulations.Article(n).DomaineAnnulation);
    };
    ASSERT_EQ(TOrdreCreerAnnulationCours(0, DomaineDeMot(Mot(Semaines(3, 3)) | Mot(Semaines(24, 25))),
                                         CauseAnnulationManuelle, cours)
                  .Executer(),
              nullptr);
    ASSERT_EQ(annulees(cours), Mot(Semaines(3, 3)) | Mot(Semaines(24, 25)));
    const auto avant = ImageDesCours();

    EXPECT_EQ(Edt().FractionnerCours(cours, Semaines(1, 20)), 0u)
        << (Edt().DernierResultat() ? Edt().DernierResultat()->GetMessage().toStdString() : "");
    ASSERT_EQ(Cours().Nombre(), 2u);
    std::uint32_t copie = 0;
    for (const std::uint32_t n : Cours().Handle()->XiListerNumeros(1))
        if (n != cours) copie = n;
    const TArticleCours garde = Cours().Article(cours);
    const TArticleCours autre = Cours().Article(copie);
    // The change meant for weeks 1 to 20 never reached the others: each piece holds its own weeks.
    EXPECT_EQ(Mot(garde.DomainePotentiel), Mot(Semaines(1, 20)));
    EXPECT_EQ(Mot(garde.DomaineCours), Mot(Semaines(1, 20)));
    EXPECT_EQ(Mot(autre.DomainePotentiel), Mot(Semaines(21, 52)));
    EXPECT_EQ(Mot(autre.DomaineCours), Mot(Semaines(21, 52)));
    EXPECT_EQ(garde.Place, 5u);
    EXPECT_EQ(autre.Place, 5u);
    EXPECT_EQ(autre.Etat, TypeEtatCours::Pose);
    EXPECT_EQ(autre.IdentifiantCours, identifiant);
    EXPECT_EQ(annulees(cours), Mot(Semaines(3, 3)));
    EXPECT_EQ(annulees(copie), Mot(Semaines(24, 25)));
    EXPECT_EQ(RelationsDe(cours), (std::vector<ImageRelation>{{0, martin, int(Prof), Mot(Semaines(1, 20))},
                                                              {0, classeA, int(Cla), Mot(Semaines(15, 20))}}));
    EXPECT_EQ(RelationsDe(copie), (std::vector<ImageRelation>{{0, martin, int(Prof), Mot(Semaines(21, 52))},
                                                              {0, classeA, int(Cla), Mot(Semaines(21, 30))}}));

    // Compaction puts them back together: one course on every week, as before the split.
    Edt().CompacterCours({cours});
    EXPECT_FALSE(Cours().CoursExiste(copie));
    EXPECT_EQ(ImageDesCours(), avant);
    EXPECT_EQ(annulees(cours), Mot(Semaines(3, 3)) | Mot(Semaines(24, 25)));
    EXPECT_EQ(annulees(copie), 0u);
    EXPECT_EQ(RelationsDe(cours), (std::vector<ImageRelation>{{0, martin, int(Prof), Mot(MasqueDomaine)},
                                                              {0, classeA, int(Cla), Mot(Semaines(15, 30))}}));
}

TEST_F(OrdresCours, LesFractionnementsRefusesOuSansObjet) {
    DeuxSemestres();
    const std::uint32_t cours = Place(5, Semaines(1, 20));
    const auto avant = ImageDesCours();
    // Not whole periods: refused.
    TOrdreFractionnerCours partiel(0, cours, Semaines(1, 10));
    ExpectErreur(partiel.Executer(), "TErreurArgumentsInvalides");
    ExpectErreur(TOrdreFractionnerCours(0, 999, Semaines(1, 20)).Executer(), "TErreurArticleInexistant");
    // A course wholly inside the weeks: nothing to split.
    TOrdreFractionnerCours dedans(0, cours, Semaines(1, 20));
    EXPECT_FALSE(dedans.Executer());
    EXPECT_EQ(dedans.ResultatFractionnement, 0u);
    EXPECT_EQ(ImageDesCours(), avant);
    // A refused change of weeks undoes the copy too (the analyser finds a clash on the kept weeks).
    const std::uint32_t long_ = Place(6);
    const auto avantLong = ImageDesCours();
    AnalyseChevauchementCours() = [](int, std::uint32_t, std::uint32_t, std::uint32_t, TypePeriodeCours,
                                     const TDomaine&, std::uint32_t) { return true; };
    const std::uint32_t bits = Edt().FractionnerCours(long_, Semaines(1, 20));
    EXPECT_EQ(bits, 1u << RaisonSemainesChevauchement);
    EXPECT_EQ(ImageDesCours(), avantLong);
}

TEST_F(OrdresCours, ModifierLesSemainesDesCours) {
    PeriodesHebdomadaires();
    // Adding and removing one week at once is refused.
    const std::uint32_t cours = Simple(Semaines(1, 20));
    ExpectErreur(TOrdreModifierDomaineCours(0, {cours}, Semaines(3, 3), Semaines(3, 4), 0).Executer(),
                 "TErreurArgumentsInvalides");
    // A parent's children follow; a relation left without week goes.
    const std::uint32_t pere = Simple(Semaines(1, 20));
    const std::uint32_t fils = Fils(pere);
    Lier(pere, Prof, martin, Semaines(1, 20));
    Lier(fils, Cla, classeA, Semaines(15, 20));
    TypeRefusMultiple refus;
    Edt().ModifierDomaineCours({pere, fils, 999}, TDomaine{}, Semaines(11, 20), 0, refus);
    EXPECT_EQ(refus, Refus({{5, 1}, {1, 1}}));
    EXPECT_EQ(Mot(Cours().Article(pere).DomainePotentiel), Mot(Semaines(1, 10)));
    EXPECT_EQ(Mot(Cours().Article(fils).DomainePotentiel), Mot(Semaines(1, 10)));
    EXPECT_EQ(RelationsDe(pere), (std::vector<ImageRelation>{{0, martin, int(Prof), Mot(Semaines(1, 10))}}));
    EXPECT_TRUE(RelationsDe(fils).empty());
    // Weeks added reach the course, its children and every relation.
    Edt().ModifierDomaineCours({pere}, Semaines(30, 32), TDomaine{}, 0, refus);
    EXPECT_TRUE(refus.empty());
    const std::uint64_t attendu = Mot(Semaines(1, 10)) | Mot(Semaines(30, 32));
    EXPECT_EQ(Mot(Cours().Article(fils).DomainePotentiel), attendu);
    EXPECT_EQ(RelationsDe(pere), (std::vector<ImageRelation>{{0, martin, int(Prof), attendu}}));
    // Removing every week deletes the course.
    Edt().ModifierDomaineCours({cours}, TDomaine{}, MasqueDomaine, 0, refus);
    EXPECT_TRUE(refus.empty());
    EXPECT_FALSE(Cours().CoursExiste(cours));
}

TEST_F(OrdresCours, UnCoursPlaceQuiChevaucheraitGardeSesSemaines) {
    PeriodesHebdomadaires();
    const std::uint32_t place = Place(5, Semaines(1, 10));
    const std::uint32_t libre = Place(8, Semaines(1, 10));
    AnalyseChevauchementCours() = [place](int, std::uint32_t c, std::uint32_t, std::uint32_t, TypePeriodeCours,
                                          const TDomaine&, std::uint32_t) { return c == place; };
    const auto avant = ImageDesCours();
    TypeRefusMultiple refus;
    Edt().ModifierDomaineCours({place, libre}, Semaines(11, 12), TDomaine{}, 0, refus);
    EXPECT_EQ(refus, Refus({{12, 1}}));
    EXPECT_EQ(ImageDesCours()[0], avant[0]);
    // The other one is taken off and put back at its place on its new weeks.
    const TArticleCours l = Cours().Article(libre);
    EXPECT_EQ(l.Place, 8u);
    EXPECT_EQ(l.Etat, TypeEtatCours::Pose);
    EXPECT_EQ(Mot(l.DomaineCours), Mot(Semaines(1, 12)));
}

TEST_F(OrdresCours, UnCoursQuiEchoueAuMilieuDUnTableauResteCommeAvant) {
    PeriodesHebdomadaires();
    const std::uint32_t c1 = Simple(Semaines(1, 10));
    const std::uint32_t pere = Simple(Semaines(1, 10));
    const std::uint32_t fils = Fils(pere);
    const std::uint32_t c3 = Simple(Semaines(1, 10));
    // The child names a subject that is gone: its write is refused, and its parent with it.
    TArticleCours f = Cours().Article(fils);
    f.Matiere = 9999;
    ASSERT_FALSE(Cours().ModifierArticle(fils, f));
    const auto avant = ImageDesCours();
    TypeRefusMultiple refus;
    Edt().ModifierDomaineCours({c1, pere, c3}, Semaines(11, 12), TDomaine{}, 0, refus);
    EXPECT_TRUE(refus.empty());
    const auto apres = ImageDesCours();
    for (std::size_t i = 0; i < apres.size(); ++i) {
        const std::uint32_t n = Cours().NumeroDeCoursParIdent(apres[i].Ident);
        if (n == c1 || n == c3)
            EXPECT_EQ(apres[i].Potentiel, Mot(Semaines(1, 12)));
        else
            EXPECT_EQ(apres[i], avant[i]);
    }
}

// ---- Children ----

TEST_F(OrdresCours, CreerUnFilsFaitDuCoursUnPere) {
    const std::uint32_t cours = Simple();
    const std::uint32_t fils = Edt().CreerCoursFils(cours, TypePeriodeCours::SemaineA, 1, 1, 0, 0, 0);
    ASSERT_NE(fils, 0u);
    const TArticleCours p = Cours().Article(cours);
    EXPECT_EQ(p.Parente, TypeParenteCours::CoursPere);
    EXPECT_EQ(p.ModeRepartition, 5);
    const TArticleCours f = Cours().Article(fils);
    EXPECT_EQ(f.Parente, TypeParenteCours::CoursFils);
    EXPECT_EQ(f.CoursPere, cours);
    EXPECT_EQ(f.Place, 1u);
    EXPECT_EQ(f.Duree, 1u);
    EXPECT_EQ(f.Periode, TypePeriodeCours::SemaineA);
    EXPECT_NE(f.IdentifiantCours, p.IdentifiantCours);
    EXPECT_EQ(FilsDe(cours), (std::vector<std::uint32_t>{fils}));
    // Refusals: nothing is written.
    const std::uint32_t quatre = Simple();
    TArticleCours q = Cours().Article(quatre);
    q.Duree = 4;
    ASSERT_FALSE(Cours().ModifierArticle(quatre, q));
    const auto avant = ImageDesCours();
    struct Cas {
        const char* nom;
        std::uint32_t pere;
        TypePeriodeCours periode;
        std::uint32_t duree, place, matiere;
        const char* erreur;
    };
    for (const Cas& c : std::vector<Cas>{
             {"dépasse le père", quatre, TypePeriodeCours::SemaineAB, 2, 3, 0, "TErreurArgumentsInvalides"},
             {"Q dans un père AB", quatre, TypePeriodeCours::SemaineQ, 1, 0, 0, "TErreurArgumentsInvalides"},
             {"un fils comme père", fils, TypePeriodeCours::SemaineAB, 1, 0, 0, "TErreurArgumentsInvalides"},
             {"père absent", 999, TypePeriodeCours::SemaineAB, 1, 0, 0, "TErreurArticleInexistant"},
             {"matière morte", quatre, TypePeriodeCours::SemaineAB, 1, 0, 9999, "TErreurArticleInexistant"},
         }) {
        SCOPED_TRACE(c.nom);
        TOrdreCreerCoursFils ordre(0, c.pere, c.periode, c.duree, c.place, c.matiere, 0, 0);
        ExpectErreur(ordre.Executer(), c.erreur);
        EXPECT_EQ(ordre.CoursFils, 0u);
    }
    EXPECT_EQ(ImageDesCours(), avant);
}

TEST_F(OrdresCours, UnPereRedevientSimple) {
    const std::uint32_t pere = Place(4);
    Fils(pere, 0);
    Fils(pere, 1);
    const std::uint32_t simple = Simple();
    AnalyseChevauchementCours() = [](int, std::uint32_t, std::uint32_t, std::uint32_t, TypePeriodeCours,
                                     const TDomaine&, std::uint32_t) { return true; };
    const auto avant = ImageDesCours();
    TypeRefusMultiple refus;
    Edt().CoursPereEnSimple({pere, simple, 999}, false, refus);
    EXPECT_EQ(refus, Refus({{12, 1}, {6, 1}, {1, 1}}));
    EXPECT_EQ(ImageDesCours(), avant);
    // Forced, it becomes simple and unplaced; its children are gone.
    Edt().CoursPereEnSimple({pere}, true, refus);
    EXPECT_TRUE(refus.empty());
    const TArticleCours p = Cours().Article(pere);
    EXPECT_EQ(p.Parente, TypeParenteCours::CoursSimple);
    EXPECT_EQ(p.Etat, TypeEtatCours::APoser);
    EXPECT_EQ(p.Place, NONPLACE(0));
    EXPECT_TRUE(FilsDe(pere).empty());
    EXPECT_EQ(Cours().Nombre(), 2u);
}

TEST_F(OrdresCours, LesFilsDeviennentDesCoursSimples) {
    const std::uint32_t pere = Place(4);
    const std::uint32_t f1 = Fils(pere, 0);
    const std::uint32_t f2 = Fils(pere, 1);
    const std::uint32_t autre = Simple();
    const std::uint32_t f3 = Fils(autre, 0);
    Fils(autre, 1);
    TArticleCours casse = Cours().Article(f3);
    casse.Matiere = 9999;
    ASSERT_FALSE(Cours().ModifierArticle(f3, casse));
    const auto avant = ImageDesCours();
    TypeRefusMultiple refus;
    std::vector<std::uint32_t> obtenus;
    Edt().CoursFilsEnSimples({autre, pere}, refus, obtenus);
    EXPECT_EQ(refus, Refus({{21, 1}}));
    EXPECT_EQ(obtenus, (std::vector<std::uint32_t>{f1, f2}));
    EXPECT_FALSE(Cours().CoursExiste(pere));
    for (const auto& [fils, place] : {std::pair{f1, 4u}, std::pair{f2, 5u}}) {
        const TArticleCours a = Cours().Article(fils);
        EXPECT_EQ(a.Parente, TypeParenteCours::CoursSimple);
        EXPECT_EQ(a.Place, place);
        EXPECT_EQ(a.CoursPere, fils);
    }
    // The parent whose child could not be written stays with all its children, as they were.
    std::set<std::uint32_t> idents{Cours().IdentDeCours(autre)};
    for (const std::uint32_t f : FilsDe(autre))
        idents.insert(Cours().IdentDeCours(f));
    ASSERT_EQ(idents.size(), 3u);
    std::vector<ImageCours> attendu, lu;
    for (const ImageCours& c : avant)
        if (idents.count(c.Ident) != 0) attendu.push_back(c);
    for (const ImageCours& c : ImageDesCours())
        if (idents.count(c.Ident) != 0) lu.push_back(c);
    EXPECT_EQ(lu, attendu);
}

// ---- Saved and read back ----

TEST_F(OrdresCours, UnCoursFractionneEstEnregistreEtRelu) {
    DeuxSemestres();
    std::vector<std::uint32_t> crees;
    ASSERT_TRUE(Edt().CreerCoursSimples(1, TypePeriodeCours::SemaineAB, MasqueDomaine, 2, matiere, 0, Prof,
                                        {martin}, false, crees));
    const std::uint32_t pere = crees[0];
    Fils(pere, 0);
    ASSERT_EQ(Edt().FractionnerCours(pere, Semaines(21, 52)), 0u);
    ASSERT_EQ(Cours().Nombre(), 4u);
    const auto cours = ImageDesCours();
    const auto relations = ImageDesRelations();
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(ImageDesCours(), cours);
    EXPECT_EQ(ImageDesRelations(), relations);
    // The pieces of the parent and of its child share their identifiers after the reload.
    std::map<std::uint32_t, int> parIdentifiant;
    for (const ImageCours& c : ImageDesCours())
        ++parIdentifiant[c.IdentifiantCours];
    ASSERT_EQ(parIdentifiant.size(), 2u);
    for (const auto& [identifiant, nombre] : parIdentifiant)
        EXPECT_EQ(nombre, 2);
}

// ---- Groups permuted ----

TEST_F(OrdresCours, LesElevesDesFilsTournentDUneCopieALAutre) {
    const std::uint32_t dupont = CreerProfesseur(QStringLiteral("DUPONT"), 1);
    const std::uint32_t pere = Simple();
    const std::uint32_t f1 = Fils(pere, 0);
    const std::uint32_t f2 = Fils(pere, 1);
    const std::uint32_t f3 = Edt().CreerCoursFils(pere, TypePeriodeCours::SemaineAB, 2, 0, 0, 0, 0);
    ASSERT_NE(f3, 0u);
    // Listed out of teacher order: the permutation follows the teachers' numbers.
    Lier(f1, Prof, durand);
    Lier(f1, Cla, classeB);
    Lier(f2, Prof, dupont);
    Lier(f2, Par, partieA2);
    Lier(f3, Prof, martin);
    Lier(f3, Cla, classeA);
    EXPECT_EQ(VerifierPermutationGroupes(pere, MasqueDomaine), 3); // its share-out is not 1 yet
    TArticleCours p = Cours().Article(pere);
    p.ModeRepartitionReel = 1;
    ASSERT_FALSE(Cours().ModifierArticle(pere, p));
    EXPECT_EQ(VerifierPermutationGroupes(pere, Semaines(1, 20)), 4);
    EXPECT_EQ(VerifierPermutationGroupes(f1, MasqueDomaine), 1);
    ASSERT_EQ(VerifierPermutationGroupes(pere, MasqueDomaine), 0);

    std::vector<std::uint32_t> obtenus;
    ASSERT_TRUE(Edt().DupliquerPermuterCours(pere, MasqueDomaine, obtenus));
    ASSERT_EQ(obtenus.size(), 3u);
    EXPECT_EQ(obtenus[0], pere);
    // Teacher order: martin (f3), durand (f1), dupont (f2); the students move one child further
    // in each copy: martin's child takes dupont's students, then durand's.
    const auto eleves = [&](std::uint32_t copie, std::uint32_t professeur) {
        for (const std::uint32_t f : FilsDe(copie)) {
            const auto rel = RelationsDe(f);
            const bool avec = std::any_of(rel.begin(), rel.end(), [&](const ImageRelation& r) {
                return r.Genre == int(Prof) && r.Composante == professeur;
            });
            if (!avec) continue;
            std::vector<std::uint32_t> l;
            for (const ImageRelation& r : rel)
                if (r.Genre != int(Prof)) l.push_back(r.Composante);
            return l;
        }
        return std::vector<std::uint32_t>{};
    };
    EXPECT_EQ(eleves(pere, martin), (std::vector<std::uint32_t>{classeA}));
    EXPECT_EQ(eleves(obtenus[1], martin), (std::vector<std::uint32_t>{partieA2}));
    EXPECT_EQ(eleves(obtenus[1], durand), (std::vector<std::uint32_t>{classeA}));
    EXPECT_EQ(eleves(obtenus[1], dupont), (std::vector<std::uint32_t>{classeB}));
    EXPECT_EQ(eleves(obtenus[2], martin), (std::vector<std::uint32_t>{classeB}));
    // Refused: nothing made.
    const std::uint32_t nombre = Cours().Nombre();
    ExpectErreur(TOrdreDupliquerPermuterCours(0, f1, MasqueDomaine).Executer(), "TErreurOperationRefusee");
    ExpectErreur(TOrdreDupliquerPermuterCours(0, 999, MasqueDomaine).Executer(), "TErreurArticleInexistant");
    EXPECT_EQ(Cours().Nombre(), nombre);
}

// ---- Periods redistributed ----

TEST_F(OrdresCours, LesCoursSuiventLesSemainesRedistribueesDeLeurCalendrier) {
    TNetCalendrier& calendriers = *TableDeSlot(HandlesCalendrier, 0);
    TArticleCalendrier cal{};
    TNetCalendrier::InitialiserArticleCalendrier(cal);
    cal.Libelle = QStringLiteral("Lycée");
    cal.ModeleCalendrier = 3;
    cal.Rang = calendriers.NombreDeCalendriers() + 1;
    std::uint32_t calendrier = 0;
    ASSERT_FALSE(EstEchec(calendriers.CreerArticle(cal, calendrier)));
    const auto avecCalendrier = [&](std::uint32_t cours) {
        TArticleCours a = Cours().Article(cours);
        a.Calendrier = calendrier;
        EXPECT_FALSE(Cours().ModifierArticle(cours, a));
        return cours;
    };
    // Periods 1-20 and 21-52 become 1-25 and 26-52.
    const std::uint32_t premier = avecCalendrier(Simple(Semaines(1, 20)));
    const std::uint32_t second = avecCalendrier(Place(5, Semaines(21, 52)));
    const std::uint32_t annee = avecCalendrier(Simple(MasqueDomaine));
    const std::uint32_t autre = Simple(Semaines(1, 20));
    Lier(second, Prof, martin, Semaines(21, 52));
    Lier(annee, Prof, durand, Semaines(1, 20));
    ExpectErreur(TOrdreMajDomainesCours(0, calendrier, Semaines(1, 20), Semaines(1, 24), Semaines(21, 52),
                                        Semaines(26, 52))
                     .Executer(),
                 "TErreurArgumentsInvalides");
    ExpectErreur(TOrdreMajDomainesCours(0, 999, Semaines(1, 20), Semaines(1, 25), Semaines(21, 52), Semaines(26, 52))
                     .Executer(),
                 "TErreurArticleInexistant");
    ASSERT_TRUE(Edt().MajDomainesCours(calendrier, Semaines(1, 20), Semaines(1, 25), Semaines(21, 52), Semaines(26, 52)))
        << Edt().DernierResultat()->GetMessage().toStdString();
    EXPECT_EQ(Mot(Cours().Article(premier).DomainePotentiel), Mot(Semaines(1, 25)));
    EXPECT_EQ(Mot(Cours().Article(second).DomainePotentiel), Mot(Semaines(26, 52)));
    EXPECT_EQ(Mot(Cours().Article(second).DomaineCours), Mot(Semaines(26, 52)));
    EXPECT_EQ(RelationsDe(second), (std::vector<ImageRelation>{{0, martin, int(Prof), Mot(Semaines(26, 52))}}));
    // A course on both periods keeps every week; its relation on the first period follows it.
    EXPECT_EQ(Mot(Cours().Article(annee).DomainePotentiel), Mot(MasqueDomaine));
    EXPECT_EQ(RelationsDe(annee), (std::vector<ImageRelation>{{0, durand, int(Prof), Mot(Semaines(1, 25))}}));
    // Another calendar's course does not move.
    EXPECT_EQ(Mot(Cours().Article(autre).DomainePotentiel), Mot(Semaines(1, 20)));
    // A period emptied deletes the courses that lay only on it.
    ASSERT_TRUE(Edt().MajDomainesCours(calendrier, Semaines(1, 25), TDomaine{}, Semaines(26, 52), MasqueDomaine));
    EXPECT_FALSE(Cours().CoursExiste(premier));
    EXPECT_TRUE(Cours().CoursExiste(second));
}

// ---- Requests and answers ----

template <class O> QByteArray RequeteDe(const O& ordre, bool reponse = false) {
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    if (reponse)
        ordre.EcrireReponse(f);
    else
        ordre.EcrireRequete(f);
    return tampon.data();
}
template <class O> void LireDans(QByteArray octets, O& ordre, bool reponse = false) {
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    if (reponse)
        ordre.LireReponse(f);
    else
        ordre.LireRequete(f);
}

TEST_F(OrdresCours, LesOrdresVoyagentParIdents) {
    const std::uint32_t a = Simple(), b = Simple();
    TOrdreSupprimerCours suppression(0, {b, a}, 3);
    suppression.Refus = Refus({{3, 2}});
    TOrdreSupprimerCours lue(0, {}, 0);
    LireDans(RequeteDe(suppression), lue);
    LireDans(RequeteDe(suppression, true), lue, true);
    EXPECT_EQ(lue.Cours, (std::vector<std::uint32_t>{b, a}));
    EXPECT_EQ(lue.Options, 3);
    EXPECT_EQ(lue.Refus, suppression.Refus);

    TOrdreDupliquerCours copie(0, {a, 0}, Semaines(2, 5), 3, 4);
    copie.Copies = {b, 0};
    TOrdreDupliquerCours copieLue(0, {}, TDomaine{}, 0, 0);
    LireDans(RequeteDe(copie), copieLue);
    LireDans(RequeteDe(copie, true), copieLue, true);
    EXPECT_EQ(copieLue.Cours, copie.Cours);
    EXPECT_EQ(Mot(copieLue.Domaine), Mot(Semaines(2, 5)));
    EXPECT_EQ(copieLue.Duree, 3u);
    EXPECT_EQ(copieLue.Mode, 4);
    EXPECT_EQ(copieLue.Copies, copie.Copies);

    TOrdreModifierDomaineCours semaines(0, {a}, Semaines(1, 2), Semaines(5, 6), 0);
    TOrdreModifierDomaineCours semainesLues(0, {}, TDomaine{}, TDomaine{}, 7);
    LireDans(RequeteDe(semaines), semainesLues);
    EXPECT_EQ(semainesLues.Cours, semaines.Cours);
    EXPECT_EQ(Mot(semainesLues.DomaineAjout), Mot(Semaines(1, 2)));
    EXPECT_EQ(Mot(semainesLues.DomaineRetrait), Mot(Semaines(5, 6)));
    EXPECT_EQ(semainesLues.Calendrier, 0u);

    TOrdreFractionnerCours fraction(0, a, Semaines(1, 20));
    fraction.ResultatFractionnement = BitFractionnementSansCopie;
    TOrdreFractionnerCours fractionLue(0, 0, TDomaine{});
    LireDans(RequeteDe(fraction), fractionLue);
    LireDans(RequeteDe(fraction, true), fractionLue, true);
    EXPECT_EQ(fractionLue.Cours, a);
    EXPECT_EQ(fractionLue.ResultatFractionnement, BitFractionnementSansCopie);

    TOrdreVerrouCompactage verrou(0, {a}, -1);
    verrou.Verrouille = true;
    TOrdreVerrouCompactage verrouLu(0, {}, 0);
    LireDans(RequeteDe(verrou), verrouLu);
    LireDans(RequeteDe(verrou, true), verrouLu, true);
    EXPECT_EQ(verrouLu.Cours, (std::vector<std::uint32_t>{a}));
    EXPECT_EQ(verrouLu.Delta, -1);
    EXPECT_TRUE(verrouLu.Verrouille);

    TOrdreCreerCoursFils fils(0, a, TypePeriodeCours::SemaineB, 1, 1, matiere, 0, 0);
    TOrdreCreerCoursFils filsLu(0, 0, TypePeriodeCours::SemaineA, 0, 0, 0, 0, 0);
    LireDans(RequeteDe(fils), filsLu);
    EXPECT_EQ(filsLu.CoursPere, a);
    EXPECT_EQ(filsLu.Periode, TypePeriodeCours::SemaineB);
    EXPECT_EQ(filsLu.Matiere, matiere);

    // Lists longer than the stream are refused before anything is allocated.
    QByteArray tronque = RequeteDe(suppression);
    tronque.chop(6);
    EXPECT_THROW(LireDans(tronque, lue), EErreurFlux);
}

} // namespace cas_OrdresCoursTest
