// The per-week timetable: listeners (one raising, a base replaying its journal), nested updates and the
// review of make-room cancellations, the queries about a substitute and its normal course, and the
// replacement of a placed course, on a small school whose courses share a teacher.
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "app/Demarrage.h"
#include "database/NetBaseTrans.h"
#include "model/cours/AnalyseurChevauchements.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/PlacesMemorisees.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/semaines/SemainesPlaces.h"

#include "BaseCoursRessourcesTest.h"

#include <QtCore/QStringList>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace cas_EmploiDuTempsParSemaineTest {

using namespace testcoursressources;

QString Texte(const TDomaine& d) {
    return TDomaine::EnTexte(d);
}

// Writes down what it hears; raises on every call when asked.
class Ecouteur : public IAbonneEmploiDuTempsParSemaine {
public:
    explicit Ecouteur(QString nom, bool leve = false) : nom_(std::move(nom)), leve_(leve) {}
    QStringList Entendu;

    void SurModificationSubstitut(std::uint32_t Cours, const TDomaine& Semaines) override {
        Noter(QStringLiteral("substitut %1 %2").arg(Cours).arg(Texte(Semaines)));
    }
    void SurModificationCoursNormal(std::uint32_t Cours, const TDomaine& Semaines) override {
        Noter(QStringLiteral("normal %1 %2").arg(Cours).arg(Texte(Semaines)));
    }
    void SurRemplacementCours(std::uint32_t Cours, std::uint32_t Remplacant) override {
        Noter(QStringLiteral("remplacement %1 par %2").arg(Cours).arg(Remplacant));
    }
    void SurFinRemplacement() override { Noter(QStringLiteral("fin")); }

private:
    void Noter(const QString& s) {
        Entendu << nom_ + QLatin1Char(' ') + s;
        if (leve_) throw std::runtime_error("écouteur en panne");
    }
    QString nom_;
    bool leve_;
};

class EdtParSemaine : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.JoursParSemaine = 5;
        infos.PlacesParJour = 10;
        infos.PlacesParSemaine = 50;
        infos.DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
        // Another suite may have cleared the analyser's services after start-up.
        EnregistrerEmploiDuTempsParSemaine();
    }
    void TearDown() override {
        TEmploiDuTempsParSemaine::LibererEmploisDuTempsParSemaine();
        EcoleCoursRessources::TearDown();
    }
    static TEmploiDuTempsParSemaine& Edt() { return TEmploiDuTempsParSemaine::DeBase(0); }
    static TNetAnnulationCours& Annulations() { return *TableAnnulationCours(Base()); }

    // A course placed at that place on those weeks, with teacher martin unless told otherwise.
    std::uint32_t Place(std::uint32_t place, std::uint32_t duree, const TDomaine& semaines,
                        TypeStatutCours statut = TypeStatutCours::EnseignementNormal,
                        bool avecMartin = true) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Place = place;
        a.Duree = duree;
        a.Etat = TypeEtatCours::Pose;
        a.StatutCours = statut;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.ChoixSemaine = statut == TypeStatutCours::EnseignementNormal ? 0 : 3;
        a.DomainePotentiel = semaines;
        a.DomaineCours = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        if (avecMartin) Lier(n, Prof, martin, semaines);
        return n;
    }
    std::uint32_t AnnulerPourFairePlace(std::uint32_t cours, const TDomaine& semaines) {
        TOrdreCreerAnnulationCours o(0, semaines, CauseAnnulationFairePlace, cours);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.Annulation;
    }
    QString SemainesAnnulees(std::uint32_t cours) {
        const std::uint32_t n = Annulations().NumeroAnnulation(cours, CauseAnnulationFairePlace);
        return n == 0 ? QStringLiteral("aucune") : Texte(Annulations().Article(n).DomaineAnnulation);
    }
    void Supprimer(std::uint32_t cours) {
        ASSERT_EQ(TEmploiDuTemps::DeBase(0).SupprimerCours(cours, 1), 0u);
        ASSERT_FALSE(Cours().CoursExiste(cours));
    }
};

// ---- Listeners ----

TEST_F(EdtParSemaine, UnEcouteurQuiLeveNEmpechePasLesAutresDEtrePrevenus) {
    auto premier = std::make_shared<Ecouteur>(QStringLiteral("a"), true);
    auto second = std::make_shared<Ecouteur>(QStringLiteral("b"));
    EXPECT_TRUE(Edt().Abonner(premier));
    EXPECT_TRUE(Edt().Abonner(second));
    EXPECT_FALSE(Edt().Abonner(premier)) << "already listed";

    EXPECT_NO_THROW(Edt().NotifierModificationSubstitut(7, Semaines(3, 4)));
    EXPECT_NO_THROW(Edt().NotifierModificationCoursNormal(5, Semaines(3, 3)));
    EXPECT_NO_THROW(Edt().NotifierRemplacementCours(7, 9));
    EXPECT_NO_THROW(Edt().NotifierFinRemplacement());
    const QStringList attendu{QStringLiteral("substitut 7 [3..4]"), QStringLiteral("normal 5 [3]"),
                              QStringLiteral("remplacement 7 par 9"), QStringLiteral("fin")};
    QStringList a, b;
    for (const QString& s : attendu) {
        a << QStringLiteral("a ") + s;
        b << QStringLiteral("b ") + s;
    }
    EXPECT_EQ(premier->Entendu, a);
    EXPECT_EQ(second->Entendu, b);

    EXPECT_TRUE(Edt().Desabonner(premier));
    EXPECT_FALSE(Edt().Desabonner(premier));
    Edt().NotifierFinRemplacement();
    EXPECT_EQ(premier->Entendu.size(), a.size()) << "unsubscribed";
    EXPECT_EQ(second->Entendu.last(), QStringLiteral("b fin"));
}

TEST_F(EdtParSemaine, RienNEstAnnoncePendantUnTraitementDeLaBase) {
    auto ecouteur = std::make_shared<Ecouteur>(QStringLiteral("e"));
    Edt().Abonner(ecouteur);
    auto* base = dynamic_cast<TNetBaseTrans*>(&Base());
    ASSERT_NE(base, nullptr);
    TNetTransaction& traitement = base->DebuterTraitement();
    ASSERT_TRUE(Base().TraitementEnCours());
    Edt().NotifierModificationSubstitut(1, Semaines(1, 2));
    Edt().NotifierModificationCoursNormal(1, Semaines(1, 2));
    Edt().NotifierRemplacementCours(1, 2);
    Edt().NotifierFinRemplacement();
    traitement.Annuler();
    EXPECT_TRUE(ecouteur->Entendu.isEmpty());
    Edt().NotifierFinRemplacement();
    EXPECT_EQ(ecouteur->Entendu, QStringList{QStringLiteral("e fin")});
}

// ---- Make-room cancellations ----

TEST_F(EdtParSemaine, UneAnnulationPourFairePlaceSeReduitAuxSemainesEncoreOccupeesPuisDisparait) {
    const std::uint32_t k = Place(12, 2, Semaines(1, 40));
    const std::uint32_t gene = Place(13, 2, Semaines(3, 5)); // overlaps k's second place on weeks 3..5
    AnnulerPourFairePlace(k, Semaines(3, 10));
    ASSERT_EQ(SemainesAnnulees(k), QStringLiteral("[3..10]"));

    // Reviewed on weeks where nothing is cancelled: nothing changes.
    EXPECT_EQ(Edt().LibererAnnulationsFairePlace(Semaines(20, 30)), nullptr);
    EXPECT_EQ(SemainesAnnulees(k), QStringLiteral("[3..10]"));

    EXPECT_EQ(Edt().LibererAnnulationsFairePlace(MasqueDomaine), nullptr);
    EXPECT_EQ(SemainesAnnulees(k), QStringLiteral("[3..5]")) << "weeks 6..10 hold nothing in k's place";

    Supprimer(gene);
    EXPECT_EQ(Edt().LibererAnnulationsFairePlace(MasqueDomaine), nullptr);
    EXPECT_EQ(SemainesAnnulees(k), QStringLiteral("aucune"));
}

TEST_F(EdtParSemaine, UneAnnulationPourFairePlaceDUnCoursDisparuEstSupprimee) {
    const std::uint32_t k = Place(12, 2, Semaines(1, 40));
    ASSERT_NE(AnnulerPourFairePlace(k, Semaines(3, 4)), 0u);
    // Deleted below the orders, as a damaged base may leave it: the cancellation outlives its course.
    ASSERT_FALSE(Cours().SupprimerArticle(k));
    ASSERT_NE(Annulations().NumeroAnnulation(k, CauseAnnulationFairePlace), 0u);
    EXPECT_EQ(Edt().LibererAnnulationsFairePlace(Semaines(30, 31)), nullptr) << "whatever the weeks";
    EXPECT_EQ(Annulations().NumeroAnnulation(k, CauseAnnulationFairePlace), 0u);
}

TEST_F(EdtParSemaine, LesMisesAJourImbriqueesLiberentUneFoisSurLUnionDesSemaines) {
    const std::uint32_t k = Place(12, 2, Semaines(1, 40));
    AnnulerPourFairePlace(k, Semaines(3, 12));
    Edt().DebuterMiseAJour();
    Edt().DebuterMiseAJour();
    Edt().LibererAnnulationsFairePlace(Semaines(3, 4));
    Edt().LibererAnnulationsFairePlace(Semaines(5, 10));
    EXPECT_EQ(Edt().TerminerMiseAJour(), nullptr);
    EXPECT_EQ(Edt().NiveauMiseAJour(), 1);
    EXPECT_EQ(Texte(Edt().SemainesALiberer()), QStringLiteral("[3..10]"));
    EXPECT_EQ(SemainesAnnulees(k), QStringLiteral("[3..12]")) << "not released before the outermost close";
    EXPECT_EQ(Edt().TerminerMiseAJour(), nullptr);
    EXPECT_EQ(Edt().NiveauMiseAJour(), 0);
    EXPECT_EQ(Texte(Edt().SemainesALiberer()), QStringLiteral("[]"));
    EXPECT_EQ(SemainesAnnulees(k), QStringLiteral("[11..12]"));
    EXPECT_EQ(Edt().TerminerMiseAJour(), nullptr) << "an extra close is harmless";
    EXPECT_EQ(Edt().NiveauMiseAJour(), 0);
}

TEST_F(EdtParSemaine, UneExceptionDansUneMiseAJourLaFermeQuandMeme) {
    const std::uint32_t k = Place(12, 2, Semaines(1, 40));
    AnnulerPourFairePlace(k, Semaines(3, 4));
    EXPECT_THROW(
        {
            TGardeMiseAJourParSemaine garde(Edt());
            Edt().LibererAnnulationsFairePlace(Semaines(3, 4));
            throw std::runtime_error("interrompu");
        },
        std::runtime_error);
    EXPECT_EQ(Edt().NiveauMiseAJour(), 0);
    EXPECT_EQ(SemainesAnnulees(k), QStringLiteral("aucune"));
}

// ---- Queries ----

class Substituts : public EdtParSemaine {
protected:
    std::uint32_t normal = 0;
    void SetUp() override {
        EdtParSemaine::SetUp();
        normal = Place(12, 2, Semaines(1, 40));
        Lier(normal, Cla, classeA, Semaines(1, 40));
        Lier(normal, Sal, salle, Semaines(1, 40));
    }
    // A substitute on those weeks with those resources, linked to the normal course on Relation.
    std::uint32_t Substitut(std::uint32_t place, std::uint32_t duree, const TDomaine& semaines,
                            const TDomaine& relation,
                            std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources) {
        const std::uint32_t s =
            Place(place, duree, semaines, TypeStatutCours::EnseignementRemplacement, false);
        for (auto [genre, r] : ressources)
            Lier(s, genre, r, semaines);
        if (TDomaine::NombreSemaines(relation) > 0) {
            EXPECT_TRUE(Edt().CreerRelationSubstitut(normal, s, relation));
        }
        return s;
    }
};

TEST_F(Substituts, GenreEtCodeDeSubstitution) {
    constexpr std::uint16_t memesRessources = SubstitutMemesClasses | SubstitutClassesIncluses |
                                              SubstitutClasseCommune | SubstitutMemesRessources |
                                              SubstitutProfesseursInclus | SubstitutMemesProfesseurs |
                                              SubstitutMemesSalles | SubstitutSallesIncluses;
    struct Cas {
        const char* nom;
        std::uint32_t place, duree;
        TDomaine semaines;
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources;
        std::uint16_t genre;
        std::uint8_t code;
    };
    const Cas cas[] = {
        {"copie exacte",
         12,
         2,
         Semaines(5, 5),
         {{Prof, martin}, {Cla, classeA}, {Sal, salle}},
         SubstitutMemeDebut | SubstitutDansDuree | SubstitutMemeDuree | SubstitutDansSemaines |
             SubstitutMemeMatiere | memesRessources,
         0},
        {"plus courte",
         13,
         1,
         Semaines(6, 6),
         {{Prof, martin}, {Cla, classeA}, {Sal, salle}},
         SubstitutDansDuree | SubstitutDansSemaines | SubstitutMemeMatiere | memesRessources,
         1},
        {"un professeur pour un",
         12,
         2,
         Semaines(7, 7),
         {{Prof, durand}, {Cla, classeA}, {Sal, salle}},
         SubstitutMemeDebut | SubstitutDansDuree | SubstitutMemeDuree | SubstitutDansSemaines |
             SubstitutMemeMatiere | SubstitutMemesClasses | SubstitutClassesIncluses |
             SubstitutClasseCommune | SubstitutMemesSalles | SubstitutSallesIncluses |
             SubstitutUnProfesseurPourUn,
         4},
        {"plus longue, une partie",
         11,
         4,
         Semaines(8, 8),
         {{Prof, martin}, {Par, partieA1}},
         SubstitutEnglobeNormal | SubstitutDansSemaines | SubstitutMemeMatiere | SubstitutMemesProfesseurs |
             SubstitutProfesseursInclus,
         8},
    };
    for (const Cas& c : cas) {
        const std::uint32_t s = Substitut(c.place, c.duree, c.semaines, c.semaines, c.ressources);
        const std::uint16_t genre = Edt().GenreSubstitution(s, c.semaines);
        EXPECT_EQ(genre, c.genre) << c.nom << std::hex << " got 0x" << genre;
        EXPECT_EQ(TEmploiDuTempsParSemaine::CodeSubstitution(genre), c.code) << c.nom;
    }
}

TEST_F(Substituts, UneRelationRefuseeEstRapporteeAvecSaRaison) {
    const std::uint32_t s = Substitut(12, 2, Semaines(5, 5), TDomaine{}, {{Prof, durand}});
    EXPECT_FALSE(Edt().CreerRelationSubstitut(normal, 9999, Semaines(5, 5))) << "no such course";
    EXPECT_TRUE(EstEchec(Edt().DernierResultat()));
    EXPECT_FALSE(Edt().CreerRelationSubstitut(normal, s, TDomaine{})) << "no week";
    EXPECT_TRUE(EstEchec(Edt().DernierResultat()));
    EXPECT_TRUE(Edt().CreerRelationSubstitut(normal, s, Semaines(5, 5)));
    EXPECT_FALSE(EstEchec(Edt().DernierResultat()));
}

TEST_F(Substituts, UnSubstitutDontLeCoursNormalAEteSupprimeEstOrphelin) {
    const std::uint32_t s = Substitut(12, 2, Semaines(5, 5), Semaines(5, 5), {{Prof, durand}});
    ASSERT_NE(Edt().GenreSubstitution(s, Semaines(5, 5)) & SubstitutSansCoursNormal,
              SubstitutSansCoursNormal);
    Supprimer(normal);
    EXPECT_EQ(Edt().GenreSubstitution(s, Semaines(5, 5)), SubstitutSansCoursNormal);
    EXPECT_EQ(TEmploiDuTempsParSemaine::CodeSubstitution(SubstitutSansCoursNormal), 6);
    EXPECT_TRUE(EstSubstitutOrphelin(s));
}

TEST_F(Substituts, CodeSubstitutionSelonLOrdreDesTests) {
    const std::pair<std::uint16_t, std::uint8_t> cas[] = {
        {0x0080 | 0x021B, 6}, {0x021B, 0}, {0x021A, 1}, {0x0214, 2}, {0x0210, 3},
        {0x490F, 7},          {0x0801, 4}, {0x0800, 5}, {0x0000, 8}, {0x0200, 8},
    };
    for (auto [flags, code] : cas)
        EXPECT_EQ(TEmploiDuTempsParSemaine::CodeSubstitution(flags), code) << std::hex << flags;
}

TEST_F(Substituts, SemainesModifieesExactitudeEtDepassement) {
    const std::uint32_t exact = Substitut(12, 2, Semaines(5, 6), Semaines(5, 6), {{Prof, durand}});
    const std::uint32_t large = Substitut(12, 2, Semaines(7, 9), Semaines(7, 7), {{Prof, durand}});
    const std::uint32_t orphelin = Substitut(20, 1, Semaines(9, 9), TDomaine{}, {{Prof, durand}});
    const std::uint32_t deborde = Substitut(13, 2, Semaines(10, 10), Semaines(10, 10), {{Prof, durand}});
    TOrdreCreerAnnulationCours annulation(0, Semaines(20, 21), CauseAnnulationManuelle, normal);
    ASSERT_EQ(annulation.Executer(), nullptr);

    EXPECT_EQ(Texte(Edt().SemainesModifiees(normal)), QStringLiteral("[5..7,10,20..21]"));
    // The overlap analyser asks the same question at start-up's wiring.
    ASSERT_TRUE(ServicesAnalyseurSuperposition().DomaineModifieDeCours);
    EXPECT_EQ(Texte(ServicesAnalyseurSuperposition().DomaineModifieDeCours(normal)),
              QStringLiteral("[5..7,10,20..21]"));
    EXPECT_TRUE(ServicesAnalyseurSuperposition().ExisteRelationCoursSubstitut(normal, exact));
    EXPECT_FALSE(ServicesAnalyseurSuperposition().ExisteRelationCoursSubstitut(normal, orphelin));
    const std::pair<TDomaine, bool> modifie[] = {
        {Semaines(1, 4), false}, {Semaines(4, 5), true}, {Semaines(8, 9), false}, {Semaines(21, 30), true}};
    for (auto [semaines, attendu] : modifie)
        EXPECT_EQ(Edt().EstCoursModifieSurDomaine(normal, semaines), attendu)
            << Texte(semaines).toStdString();

    EXPECT_TRUE(Edt().EstSubstitutExact(exact));
    EXPECT_FALSE(Edt().EstSubstitutExact(large));
    EXPECT_TRUE(Edt().EstSubstitutExact(orphelin)) << "no relation";
    EXPECT_FALSE(Edt().DepasseCoursNormal(exact));
    EXPECT_TRUE(Edt().DepasseCoursNormal(deborde)) << "ends after the normal course";
    EXPECT_FALSE(Edt().DepasseCoursNormal(orphelin));
}

TEST_F(Substituts, ProfesseursRemplacesEtMatiereDeRessource) {
    Lier(normal, Prof, durand, Semaines(1, 40));
    const std::uint32_t s = Substitut(12, 2, Semaines(5, 5), Semaines(5, 5), {{Prof, durand}});
    std::vector<std::uint32_t> remplaces;
    Edt().ProfesseursRemplaces(s, Semaines(5, 5), remplaces);
    EXPECT_EQ(remplaces, std::vector<std::uint32_t>{martin});
    Edt().ProfesseursRemplaces(s, Semaines(30, 30), remplaces);
    EXPECT_EQ(remplaces, (std::vector<std::uint32_t>{std::min(martin, durand), std::max(martin, durand)}))
        << "the substitute has no teacher on week 30";

    TNetMatiere& matieres = *TableMatiere(Base());
    TArticleMatiere m;
    matieres.InitialiserArticleMatiere(m);
    m.Libelle = QStringLiteral("LATIN");
    m.Code = QStringLiteral("LAT");
    std::uint32_t latin = 0;
    ASSERT_FALSE(matieres.CreerArticle(m, latin));
    const std::uint32_t k = Place(40, 1, Semaines(1, 2), TypeStatutCours::EnseignementNormal, false);
    Lier(k, Prof, durand, Semaines(1, 2), [&](TArticleRelationCoursRessource& r) { r.Matiere = latin; });
    Lier(k, Prof, martin, Semaines(1, 2));
    EXPECT_EQ(Edt().MatiereDeRessource(durand, k), latin);
    EXPECT_EQ(Edt().MatiereDeRessource(martin, k), Cours().Article(k).Matiere)
        << "blank subject: the course's";
}

TEST_F(Substituts, LesRessourcesDUnCoursChangeSurDesSemainesSontMarqueesModifiees) {
    TNetModificationRessource* table = TableModificationRessource(Base());
    ASSERT_NE(table, nullptr);
    const std::uint32_t s = Substitut(12, 2, Semaines(5, 5), Semaines(5, 5), {{Prof, durand}});
    const auto marque = [&](std::uint32_t prof) {
        return table->NumeroModificationRessource(1, std::uint8_t(Prof), prof) != 0;
    };
    ASSERT_FALSE(marque(durand));
    Edt().NotifierModificationSubstitut(s, Semaines(5, 5));
    EXPECT_TRUE(marque(durand));
    EXPECT_FALSE(marque(martin)) << "not a teacher of the substitute";
    Edt().NotifierModificationCoursNormal(normal, Semaines(5, 5));
    EXPECT_TRUE(marque(martin));
}

TEST_F(Substituts, RemplacementsListesSelonLeGenreEtVusDuProfesseur) {
    const auto changer = [&](std::uint32_t c, auto f) {
        TArticleCours a = Cours().Article(c);
        f(a);
        ASSERT_EQ(Cours().ModifierArticle(c, a), nullptr);
    };
    const std::uint32_t unPourUn =
        Substitut(12, 2, Semaines(5, 5), Semaines(5, 5), {{Prof, durand}, {Cla, classeA}});
    const std::uint32_t etude = Substitut(13, 2, Semaines(6, 6), Semaines(6, 6), {{Cla, classeA}});
    changer(etude, [](TArticleCours& a) { a.StatutCours = TypeStatutCours::EnseignementPermanence; });
    const std::uint32_t deux =
        Substitut(12, 2, Semaines(7, 7), Semaines(7, 7), {{Prof, martin}, {Prof, durand}, {Cla, classeA}});
    const std::uint32_t autreClasse =
        Substitut(12, 2, Semaines(8, 8), Semaines(8, 8), {{Prof, durand}, {Cla, classeB}});
    const std::uint32_t verrouille =
        Substitut(12, 2, Semaines(9, 9), Semaines(9, 9), {{Prof, durand}, {Cla, classeA}});
    changer(verrouille, [](TArticleCours& a) { a.Etat = TypeEtatCours::Impose; });
    const std::uint32_t matiere = Cours().Article(normal).Matiere;

    using Table = std::multimap<std::uint32_t, std::uint32_t>;
    struct Cas {
        std::uint8_t genre;
        Table attendu;
        std::set<std::uint32_t> remplacants;
    };
    const Cas cas[] = {
        {2, Table{{0u, etude}, {durand, unPourUn}}, {durand}},
        {1, Table{{durand, unPourUn}, {durand, deux}, {durand, autreClasse}, {durand, verrouille}}, {durand}},
    };
    for (const Cas& c : cas) {
        std::set<std::uint32_t> matieres, remplacants;
        Table table;
        Edt().ListerRemplacements(normal, Semaines(1, 40), matieres, remplacants, table, c.genre);
        EXPECT_EQ(table, c.attendu) << int(c.genre);
        EXPECT_EQ(remplacants, c.remplacants) << int(c.genre);
        EXPECT_EQ(matieres, std::set<std::uint32_t>{matiere}) << int(c.genre);
    }
    std::set<std::uint32_t> matieres, remplacants;
    Table table;
    Edt().ListerRemplacements(normal, Semaines(20, 30), matieres, remplacants, table, 1);
    EXPECT_TRUE(table.empty()) << "no substitute on those weeks";

    std::vector<std::uint32_t> contenus;
    Edt().SubstitutsContenus(normal, Semaines(1, 40), contenus);
    EXPECT_EQ(contenus, std::vector<std::uint32_t>{unPourUn}) << "the study hall ends after the course";

    const std::pair<std::uint8_t, std::vector<std::uint32_t>> parProfesseur[] = {
        {2, {unPourUn, verrouille}}, {1, {unPourUn, deux, verrouille}}};
    for (const auto& [genre, attendu] : parProfesseur) {
        std::vector<std::uint32_t> liste;
        Edt().CoursRemplacesParProfesseur(durand, Semaines(1, 40), liste, genre);
        EXPECT_EQ(liste, attendu) << int(genre);
    }
    std::vector<std::uint32_t> liste;
    Edt().CoursRemplacesParProfesseur(martin, Semaines(1, 40), liste, 1);
    EXPECT_TRUE(liste.empty()) << "martin teaches the normal course";
}

TEST_F(Substituts, SubstitutsIdentiquesSelonPlaceRessourcesEtExactitude) {
    const std::uint32_t s =
        Substitut(12, 2, Semaines(5, 5), Semaines(5, 5), {{Prof, durand}, {Cla, classeA}});
    const std::uint32_t pareil =
        Substitut(12, 2, Semaines(6, 6), Semaines(6, 6), {{Prof, durand}, {Cla, classeA}});
    const std::uint32_t inexact =
        Substitut(12, 2, Semaines(7, 8), Semaines(7, 7), {{Prof, durand}, {Cla, classeA}});
    const std::uint32_t autreProf =
        Substitut(12, 2, Semaines(9, 9), Semaines(9, 9), {{Prof, martin}, {Cla, classeA}});
    const std::uint32_t deuxFois = Substitut(12, 2, Semaines(10, 10), Semaines(10, 10),
                                             {{Prof, durand}, {Prof, durand}, {Cla, classeA}});
    const std::uint32_t plusTard =
        Substitut(14, 1, Semaines(11, 11), Semaines(11, 11), {{Prof, durand}, {Cla, classeA}});
    struct Cas {
        const char* nom;
        std::uint32_t autre, duree, place;
        bool attendu;
    };
    const Cas cas[] = {
        {"pareil", pareil, 0, 0, true},
        {"autre inexact", inexact, 0, 0, false},
        {"autre professeur", autreProf, 0, 0, false},
        {"professeur deux fois", deuxFois, 0, 0, false},
        {"autre place", plusTard, 0, 0, false},
        {"à la place et la durée données", plusTard, 1, 14, true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Edt().SubstitutsIdentiques(s, c.autre, c.duree, c.place), c.attendu) << c.nom;
}

TEST_F(Substituts, DupliquerLesRelationsParOrdreOuEnEssai) {
    const auto relationsDe = [&](std::uint32_t cours) {
        QStringList l;
        Relations().ParcourirRelationsDeCours(
            cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                l << QStringLiteral("%1:%2 %3%4")
                         .arg(int(r.GenreRessource))
                         .arg(r.Composante)
                         .arg(Texte(r.DomaineRelation))
                         .arg(r.Ident >= 0x80000000u ? QStringLiteral(" essai") : QString());
                return false;
            });
        return l;
    };
    const std::uint32_t cible = CreerCours(Semaines(5, 6));
    TypeIndicesParGenreRessource exclues{};
    exclues[std::size_t(Sal)] = {salle};
    EXPECT_EQ(Edt().DupliquerRelationsRessources(normal, cible, false, &exclues, Semaines(41, 50)), nullptr);
    EXPECT_TRUE(relationsDe(cible).isEmpty()) << "no relation on those weeks";
    EXPECT_EQ(Edt().DupliquerRelationsRessources(normal, cible, false, &exclues, Semaines(1, 40)), nullptr);
    const QStringList parOrdre{QStringLiteral("0:%1 [5..6]").arg(martin),
                               QStringLiteral("2:%1 [5..6]").arg(classeA)};
    EXPECT_EQ(relationsDe(cible), parOrdre);

    const std::uint32_t essai = CreerCours(Semaines(7, 7));
    {
        TGardeEssaiCours garde;
        EXPECT_EQ(
            Edt().DupliquerRelationsRessources(normal, essai, true, nullptr, Semaines(1, 40), Semaines(7, 7)),
            nullptr);
        EXPECT_EQ(relationsDe(essai).size(), 3);
        EXPECT_TRUE(relationsDe(essai).first().endsWith(QStringLiteral(" essai")));
    }
    EXPECT_TRUE(relationsDe(essai).isEmpty()) << "trial records go with the trial";
}

// ---- Replacement of a placed course ----

TEST_F(Substituts, RemplacerUnCoursPlaceLAnnonceEtLibereSesSemaines) {
    const std::uint32_t ancien = Substitut(12, 2, Semaines(5, 6), Semaines(5, 6), {{Prof, durand}});
    AnnulerPourFairePlace(normal, Semaines(5, 6));
    auto ecouteur = std::make_shared<Ecouteur>(QStringLiteral("e"));
    Edt().Abonner(ecouteur);

    EXPECT_TRUE(Edt().RemplacerCours(ancien, 99));
    EXPECT_FALSE(Cours().CoursExiste(ancien));
    EXPECT_EQ(ecouteur->Entendu,
              (QStringList{QStringLiteral("e remplacement %1 par 99").arg(ancien), QStringLiteral("e fin")}));
    EXPECT_EQ(SemainesAnnulees(normal), QStringLiteral("aucune")) << "nothing stands in its place any more";
    EXPECT_EQ(Edt().NiveauMiseAJour(), 0);

    EXPECT_FALSE(Edt().RemplacerCours(ancien, 0)) << "a course that is gone";
    EXPECT_TRUE(EstEchec(Edt().DernierResultat()));
}

TEST_F(Substituts, RemplacerSurDesSemainesRaccourcitLeSubstitutEtSaRelation) {
    const std::uint32_t s = Substitut(12, 2, Semaines(5, 8), Semaines(5, 8), {{Prof, durand}});
    const std::uint32_t relation = TableRelationCoursSubstitut(Base())->NumeroRelation(normal, s);
    auto ecouteur = std::make_shared<Ecouteur>(QStringLiteral("e"));
    Edt().Abonner(ecouteur);
    TDomaine reste{};

    // Without the substitute week order nothing at all is written.
    ServicesEmploiDuTempsParSemaine().ModifierDomaineSubstitut = {};
    const IResultat refus = Edt().RemplacerCoursSurDomaine(s, Semaines(7, 8), 0, reste);
    ASSERT_TRUE(EstEchec(refus));
    EXPECT_EQ(refus->GetMessage(), QStringLiteral("TErreurNonImplemente"));
    EXPECT_EQ(Texte(TableRelationCoursSubstitut(Base())->Article(relation).Domaine),
              QStringLiteral("[5..8]"));
    EXPECT_TRUE(ecouteur->Entendu.isEmpty());

    ServicesEmploiDuTempsParSemaine().ModifierDomaineSubstitut = [&](int, std::uint32_t c,
                                                                     const TDomaine& semaines) {
        TArticleCours a = Cours().Article(c);
        a.DomaineCours = a.DomainePotentiel = semaines;
        return Cours().ModifierArticle(c, a);
    };
    EXPECT_EQ(Edt().RemplacerCoursSurDomaine(s, Semaines(7, 10), 0, reste), nullptr);
    EXPECT_EQ(Texte(reste), QStringLiteral("[5..6]"));
    EXPECT_EQ(Texte(Cours().Article(s).DomaineCours), QStringLiteral("[5..6]"));
    EXPECT_EQ(Texte(TableRelationCoursSubstitut(Base())->Article(relation).Domaine),
              QStringLiteral("[5..6]"));
    EXPECT_EQ(ecouteur->Entendu, QStringList{QStringLiteral("e substitut %1 [7..8]").arg(s)});

    ecouteur->Entendu.clear();
    EXPECT_EQ(Edt().RemplacerCoursSurDomaine(s, Semaines(1, 52), 0, reste), nullptr);
    EXPECT_EQ(Texte(reste), QStringLiteral("[]"));
    EXPECT_FALSE(Cours().CoursExiste(s)) << "no week left: the course goes";
    EXPECT_EQ(ecouteur->Entendu,
              (QStringList{QStringLiteral("e remplacement %1 par 0").arg(s), QStringLiteral("e fin")}));
    ServicesEmploiDuTempsParSemaine().ModifierDomaineSubstitut = {};
}

TEST_F(Substituts, SupprimerLesSubstitutsIdentiquesAuModele) {
    const std::uint32_t modele = Substitut(12, 2, Semaines(5, 5), Semaines(5, 5), {{Prof, durand}});
    const std::uint32_t autre = Substitut(12, 2, Semaines(6, 6), Semaines(6, 6), {{Prof, martin}});
    const std::uint32_t pareil = Substitut(12, 2, Semaines(7, 7), Semaines(7, 7), {{Prof, durand}});
    EXPECT_EQ(Edt().SupprimerSubstitutsIdentiques(normal, modele, 0, 0, MasqueDomaine), nullptr);
    EXPECT_FALSE(Cours().CoursExiste(modele)) << "alike itself";
    EXPECT_FALSE(Cours().CoursExiste(pareil));
    EXPECT_TRUE(Cours().CoursExiste(autre));
}

} // namespace cas_EmploiDuTempsParSemaineTest
