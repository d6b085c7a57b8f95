// Merging the absences of a second base whose year starts a week earlier and whose day has twice as
// many places: places move by date and time of day to the destination's usable days, an absence outside
// the destination's year or on closed days only stays out, one that meets an absence already there comes
// in pieces that join their neighbours again, a class absence brings its teachers, and the options keep
// the absences out or to some weeks.
#include "model/absences/FusionAbsences.h"
#include "database/FusionBase.h"
#include "model/absences/WinAbsence.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/absences/WinRelationAbsenceProf.h"
#include "model/ecole/FusionEcole.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ressources/WinGroupe.h"

#include "BaseEcoleTest.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_FusionAbsencesTest {

// 2 September 2024, a Monday: the destination's first date; the source's is a week earlier.
const double Lundi = double(QDate(1899, 12, 30).daysTo(QDate(2024, 9, 2)));
using Plages = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

class FusionAbsences : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    TOptionsFusionEcole options;

    // Five open days a week; an hour is one place in the destination, two in the source.
    static void Grille(int slot, double premiere, std::uint32_t placesParHeure) {
        TypeInfosBase& I = InfosBaseDeSlot(slot);
        I.PremiereDate = premiere;
        I.DerniereDate = premiere + 7 * 40;
        I.DureeSequence = 1.0 / 24;
        I.PlacesParSequence = placesParHeure;
        I.SequencesParJour = 10;
        I.JoursParSemaine = 5;
        CalculerDimensions(I);
        I.JoursOuvres = {1, 1, 1, 1, 1, 0, 0};
    }

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        for (int slot : {1, 0}) {
            AffecterBaseCourante(slot);
            ObtenirNetBase(slot)->CreerNouvelleBase(dossier.filePath(QStringLiteral("base%1.zef").arg(slot)));
        }
        Grille(0, Lundi, 1);
        Grille(1, Lundi - 7, 2);
    }
    void TearDown() override {
        DetruireTraductions();
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    IResultat Fusionner() {
        AffecterBaseCourante(0);
        ReinitialiserTraductions();
        TNetParametresFusion P(1, &options);
        IResultat r = FusionnerBases(ObtenirNetBase(0), ObtenirNetBase(1), P);
        AffecterBaseCourante(0);
        return r;
    }
    static TNetAbsence& Absences(int slot) { return *TableAbsence(*ObtenirNetBase(slot)); }

    static std::uint32_t Professeur(int slot, const char* nom) {
        AffecterBaseCourante(slot);
        TOrdreCreerProfesseur o(*HandlesProfesseur[slot], QString::fromUtf8(nom), QStringLiteral("Jean"),
                                false, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    // The built-in reason n of that base.
    static std::uint32_t Motif(int slot, int n) {
        TNetMotifAbsence& motifs = *TableMotifAbsence(*ObtenirNetBase(slot));
        for (const std::uint32_t m : motifs.Handle()->XiListerNumeros(0))
            if (motifs.Article(m).MotifParDefaut == n) return m;
        return 0;
    }
    static std::uint32_t Absence(int slot, TypeGenreRessource genre, std::uint32_t ressource, int motif,
                                 std::uint32_t debut, std::uint32_t fin) {
        AffecterBaseCourante(slot);
        TArticleAbsence a;
        ViderAbsence(a);
        a.Genre = genre;
        a.Ressource = ressource;
        a.Motif = Motif(slot, motif);
        a.PlaceDebut = debut;
        a.PlaceFin = fin;
        auto o = Absences(slot).Ordres().CreerSurModele(a, ModeFaire);
        EXPECT_EQ(o->Executer(), nullptr);
        return o->GetArticleCree();
    }
    static Plages PlacesDe(TypeGenreRessource genre, std::uint32_t ressource) {
        Plages v;
        for (const std::uint32_t n : Absences(0).ListerAbsencesDeRessource(genre, ressource))
            v.emplace_back(Absences(0).Article(n).PlaceDebut, Absences(0).Article(n).PlaceFin);
        return v;
    }
    static std::string Messages(const IResultat& r) {
        std::string texte;
        if (r)
            for (const IResultat& e : r->TousLesResultats())
                texte += e->GetMessage().toStdString() + " | ";
        return texte;
    }
    // A source place: day j of the source (0 = its first Monday), half-hour h of the day.
    static constexpr std::uint32_t S(std::uint32_t j, std::uint32_t h) { return j * 20 + h; }
};

TEST_F(FusionAbsences, LesPlacesSuiventLaDateEtLHeure) {
    constexpr std::uint32_t Aucune = 0xFFFFFFFF;
    struct Cas {
        const char* nom;
        std::uint32_t debut, fin;
        int decalage;
        std::pair<std::uint32_t, std::uint32_t> attendu; // destination places, {Aucune, Aucune}: left out
    };
    const Cas cas[] = {
        {"Tuesday 2h-7h", S(8, 4), S(8, 13), 0, {12, 16}},
        {"half hours rounded down", S(8, 5), S(8, 8), 0, {12, 13}},
        {"Saturday to Monday starts on Monday", S(12, 0), S(14, 19), 0, {70, 79}},
        {"Friday to Sunday ends on Friday", S(11, 0), S(13, 19), 0, {40, 49}},
        {"Saturday only", S(12, 0), S(12, 19), 0, {Aucune, Aucune}},
        {"before the destination's year", S(0, 0), S(4, 19), 0, {Aucune, Aucune}},
        {"begun before the destination's year", S(3, 6), S(8, 19), 0, {0, 19}},
        {"shifted an hour later", S(8, 5), S(8, 8), 1, {13, 14}},
        {"a start at the day's first place stays", S(8, 0), S(8, 3), 1, {10, 12}},
        {"a start shifted past the day moves on", S(8, 19), S(9, 19), 1, {20, 29}},
    };
    TNetParametresFusion P(1, &options);
    P.AffecterBaseSource(ObtenirNetBase(1));
    P.AffecterBaseDestination(ObtenirNetBase(0));
    for (const Cas& c : cas) {
        options.Cours.DecalagePlaces = c.decalage;
        TArticleAbsence a;
        ViderAbsence(a);
        a.PlaceDebut = c.debut;
        a.PlaceFin = c.fin;
        std::pair<std::uint32_t, std::uint32_t> obtenu{Aucune, Aucune};
        if (!ConvertirPlacesAbsenceFusion(a, P, obtenu.first, obtenu.second)) obtenu = {Aucune, Aucune};
        EXPECT_EQ(obtenu, c.attendu) << c.nom;
    }
}

TEST_F(FusionAbsences, LesAbsencesArriventEtSeJoignentAuxAbsencesVoisines) {
    using G = TypeGenreRessource;
    const std::uint32_t martin = Professeur(0, "MARTIN");
    const std::uint32_t durand = Professeur(0, "DURAND");
    const std::uint32_t classe = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
    // Durand is already away on Wednesday morning, 0h-5h.
    Absence(0, G::Professeur, durand, 1, 20, 24);

    const std::uint32_t martinSource = Professeur(1, "MARTIN");
    const std::uint32_t durandSource = Professeur(1, "DURAND");
    const std::uint32_t classeSource = testecole::CreerClasseEleves(1, QStringLiteral("6A"));
    Absence(1, G::Professeur, martinSource, 1, S(8, 4), S(8, 13));
    // Wednesday 3h-7h: 3h and 4h are taken already, 5h and 6h come as pieces that join 0h-5h.
    Absence(1, G::Professeur, durandSource, 1, S(9, 6), S(9, 13));
    // A class outing on Thursday with Martin along.
    const std::uint32_t sortie = Absence(1, G::Classe, classeSource, 11, S(10, 0), S(10, 19));
    ASSERT_EQ(TableRelationAbsenceProf(*ObtenirNetBase(1))
                  ->Ordres()
                  .CreerSurModele(TArticleRelationAbsenceProf{0, sortie, martinSource}, ModeFaire)
                  ->Executer(),
              nullptr);

    const IResultat r = Fusionner();
    // Other tables of this small school may report theirs; none of the absences' is refused.
    EXPECT_EQ(Messages(r).find("ABSENCE"), std::string::npos) << Messages(r);
    EXPECT_EQ(PlacesDe(G::Professeur, martin), (Plages{{12, 16}}));
    EXPECT_EQ(PlacesDe(G::Professeur, durand), (Plages{{20, 26}}));
    for (const std::uint32_t n : Absences(0).ListerAbsencesDeRessource(G::Professeur, durand))
        EXPECT_EQ(Absences(0).Article(n).Motif, Motif(0, 1));
    const Plages sorties = PlacesDe(G::Classe, classe);
    ASSERT_EQ(sorties, (Plages{{30, 39}}));
    const std::uint32_t sortieArrivee = Absences(0).ListerAbsencesDeRessource(G::Classe, classe).front();
    EXPECT_EQ(Absences(0).Article(sortieArrivee).Motif, Motif(0, 11));
    TNetRelationAbsenceProf& relations = *TableRelationAbsenceProf(*ObtenirNetBase(0));
    EXPECT_TRUE(relations.RelationAbsenceProfExiste(sortieArrivee, martin));
    EXPECT_EQ(relations.Nombre(), 1u);
}

TEST_F(FusionAbsences, LesOptionsGardentLesAbsencesDehorsOuAQuelquesSemaines) {
    using G = TypeGenreRessource;
    const std::uint32_t martin = Professeur(0, "MARTIN");
    const std::uint32_t martinSource = Professeur(1, "MARTIN");
    // Destination weeks 1 to 4, Monday first place to the fourth Friday's last.
    Absence(1, G::Professeur, martinSource, 1, S(7, 0), S(7 + 25, 19));

    options.RecupererAbsences = false;
    EXPECT_EQ(Messages(Fusionner()).find("ABSENCE"), std::string::npos);
    EXPECT_TRUE(PlacesDe(G::Professeur, martin).empty());

    options.RecupererAbsences = true;
    options.Cours.Drapeaux = OptionFusionSurDomaine;
    options.Cours.DomaineFusion = TDomaine{};
    TDomaine::Inclure(options.Cours.DomaineFusion, 2);
    TDomaine::Inclure(options.Cours.DomaineFusion, 4);
    EXPECT_EQ(Messages(Fusionner()).find("ABSENCE"), std::string::npos);
    EXPECT_EQ(PlacesDe(G::Professeur, martin), (Plages{{70, 139}, {210, 259}}));
}

} // namespace cas_FusionAbsencesTest
