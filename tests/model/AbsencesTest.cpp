// Absences on a small school: the built-in reasons of a new base, absences and the teachers of a group
// absence created by their orders and refused with their codes, the cascades of a deleted teacher or
// absence, the load-time checks, the older layouts and a save and reopen.
#include "model/absences/WinAbsence.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/absences/WinRelationAbsenceProf.h"

#include "BaseCoursRessourcesTest.h"
#include "BaseReferentielsTest.h"
#include "BaseTablesRessourcesTest.h"
#include "ImageBaseTest.h"
#include "model/cours/AnnulationsCours.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/ecole/WinProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"

#include <gtest/gtest.h>

namespace cas_AbsencesTest {

using namespace testcoursressources;

class Absences : public EcoleCoursRessources {
protected:
    static TNetMotifAbsence& Motifs() { return *TableMotifAbsence(Base()); }
    static TNetAbsence& Table() { return *TableAbsence(Base()); }
    static TNetRelationAbsenceProf& Relations() { return *TableRelationAbsenceProf(Base()); }

    // The built-in reason n.
    static std::uint32_t Motif(int n) {
        for (const std::uint32_t m : Motifs().Handle()->XiListerNumeros(0))
            if (Motifs().Article(m).MotifParDefaut == n) return m;
        return 0;
    }
    static TArticleAbsence Modele(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t motif,
                                  std::uint32_t debut, std::uint32_t fin) {
        TArticleAbsence a;
        ViderAbsence(a);
        a.Genre = genre;
        a.Ressource = ressource;
        a.Motif = motif;
        a.PlaceDebut = debut;
        a.PlaceFin = fin;
        return a;
    }
    static std::pair<std::uint32_t, IResultat> Creer(const TArticleAbsence& a, std::uint8_t mode = ModeFaire) {
        auto o = Table().Ordres().CreerSurModele(a, mode);
        IResultat r = o->Executer();
        return {o->GetArticleCree(), r};
    }
    static std::uint32_t CreerOk(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t motif,
                                 std::uint32_t debut, std::uint32_t fin) {
        auto [n, r] = Creer(Modele(genre, ressource, motif, debut, fin));
        EXPECT_EQ(r, nullptr);
        return n;
    }
    static IResultat Lier(std::uint32_t absence, std::uint32_t prof, std::uint8_t mode = ModeFaire) {
        return Relations().Ordres().CreerSurModele(TArticleRelationAbsenceProf{0, absence, prof}, mode)->Executer();
    }
    static QString Verifier(TNetXi& t) {
        TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = t.VerifierDonnee(&o);
        return r ? r->GetMessage() : QString();
    }
};

TEST_F(Absences, UneNouvelleBaseALesQuinzeMotifsIntegres) {
    ASSERT_EQ(Motifs().Nombre(), 15u);
    const TArticleMotifAbsence maladie = Motifs().Article(Motif(1));
    EXPECT_EQ(maladie.Libelle.VersChaine(), QStringLiteral("Maladie"));
    EXPECT_EQ(maladie.CouleurMotif, 0x00FFFFu);
    EXPECT_EQ(Motifs().LibelleStatutMotif(Motif(1), TypeGenreRessource::Professeur), QStringLiteral("Personnel"));
    EXPECT_EQ(Motifs().StatutMotif(Motif(11), TypeGenreRessource::PartieDivision), 4u);
    EXPECT_EQ(GenresDeMotifAbsence(Motifs().Article(Motif(15))), 0b01110);
    EXPECT_EQ(Motifs().Libelle(Motif(14)), QStringLiteral("Métiérama"));
    // Run again, nothing is added; a label held in another case is refused.
    EXPECT_EQ(TOrdreCreerMotifsAbsenceParDefaut(Motifs(), ModeFaire).Executer(), nullptr);
    EXPECT_EQ(Motifs().Nombre(), 15u);
    TArticleMotifAbsence doublon;
    ViderMotifAbsence(doublon);
    doublon.Libelle = TypeChaineCourte25(QStringLiteral("MALADIE"));
    EXPECT_EQ(ModuleEtCode(Motifs().Ordres().CreerSurModele(doublon, ModeFaire)->Executer()),
              std::make_pair(ModuleMotifAbsence, 39));
    // The reasons of rooms: none; of groups, the five class outings, in label order.
    std::int64_t n = 0;
    EXPECT_FALSE(Motifs().MotifDeGenre(TypeGenreRessource::Salle, 1, n));
    EXPECT_EQ(n, -1);
    ASSERT_TRUE(Motifs().MotifDeGenre(TypeGenreRessource::Groupe, 1, n));
    EXPECT_EQ(Motifs().Libelle(std::uint32_t(n)), QStringLiteral("Activité culturelle"));
    EXPECT_FALSE(Motifs().MotifDeGenre(TypeGenreRessource::Groupe, 6, n));
    // Traces.
    EXPECT_EQ(Motifs().TracerMotifAbsence(Motif(1), 0, {}, 0), QStringLiteral("MotifAbsence"));
    EXPECT_EQ(Motifs().TracerMotifAbsence(Motif(1), 0b111011, {}, 0),
              QStringLiteral("MotifAbsence : N°%1; Ident = %2; StatutMotif Professeur = Personnel;StatutMotif Classe = "
                             "Aucun; StatutDEP = Aucun; Libelle = 'Maladie';")
                  .arg(Motif(1))
                  .arg(Motifs().Article(Motif(1)).Ident));
    EXPECT_EQ(Motifs().TracerMotifAbsence(999, 1, QStringLiteral("x"), 2), QStringLiteral("  MotifAbsence N°999 inconnu x"));
}

TEST_F(Absences, CreationsRefuseesEtCascades) {
    const std::uint32_t maladie = Motif(1), sortie = Motif(11);
    const std::uint32_t defaut = HandlesProfesseur[0]->NumeroDeProfesseurParDefaut();
    using G = TypeGenreRessource;
    struct Cas {
        TArticleAbsence modele;
        std::pair<std::int32_t, std::int32_t> attendu;
    };
    for (const Cas& c : {Cas{Modele(G::Professeur, martin, 999, 0, 3), {ModuleAbsence, 91}},
                         Cas{Modele(G::Professeur, 999, maladie, 0, 3), {ModuleAbsence, 44}},
                         Cas{Modele(G::Professeur, defaut, maladie, 0, 3), {ModuleAbsence, 44}},
                         Cas{Modele(G::Salle, salle, maladie, 5, 3), {ModuleAbsence, 5}}})
        EXPECT_EQ(ModuleEtCode(Creer(c.modele).second), c.attendu);
    EXPECT_EQ(Creer(Modele(G::Professeur, martin, maladie, 0, 3), ModeVerifier).second, nullptr);
    EXPECT_EQ(Table().Nombre(), 0u);

    const std::uint32_t a1 = CreerOk(G::Professeur, martin, maladie, 0, 3);
    const std::uint32_t a2 = CreerOk(G::Professeur, martin, maladie, 20, 29);
    EXPECT_EQ(ModuleEtCode(Creer(Modele(G::Professeur, martin, maladie, 0, 9)).second),
              std::make_pair(ModuleAbsence, 39));
    const std::uint32_t sortieA = CreerOk(G::Classe, classeA, sortie, 10, 15);
    EXPECT_TRUE(Table().EstAbsenceAccompagnee(sortieA));
    EXPECT_FALSE(Table().EstAbsenceAccompagnee(a1));
    EXPECT_TRUE(Table().ConcerneRessource(Table().Article(sortieA), G::PartieDivision, partieA1));
    EXPECT_FALSE(Table().ConcerneRessource(Table().Article(sortieA), G::Classe, classeB));
    // Between two absences the search stops on the next one.
    EXPECT_TRUE(Table().ChercherAbsenceContenant(G::Professeur, martin, 3));
    EXPECT_FALSE(Table().ChercherAbsenceContenant(G::Professeur, martin, 10));
    EXPECT_EQ(Table().Handle()->XiNumeroCourant(), a2);
    EXPECT_EQ(Table().ListerAbsencesDeRessource(G::Professeur, martin), (std::vector<std::uint32_t>{a1, a2}));

    // The teachers of the outing.
    EXPECT_EQ(Lier(sortieA, durand), nullptr);
    EXPECT_EQ(Lier(sortieA, martin, ModeVerifier), nullptr);
    EXPECT_EQ(ModuleEtCode(Lier(sortieA, durand)), std::make_pair(ModuleRelationAbsenceProf, 39));
    EXPECT_EQ(ModuleEtCode(Lier(sortieA, 999)), std::make_pair(ModuleRelationAbsenceProf, 43));
    EXPECT_EQ(ModuleEtCode(Lier(999, martin)), std::make_pair(ModuleRelationAbsenceProf, 119));
    EXPECT_EQ(Relations().ListerProfesseursDAbsenceDeGroupe(sortieA), (std::vector<std::uint32_t>{durand}));
    EXPECT_EQ(Lier(a1, durand), nullptr);
    EXPECT_TRUE(Relations().ListerProfesseursDAbsenceDeGroupe(a1).empty()); // a teacher's own absence
    // Durand's own absence derived from the outing covers it.
    EXPECT_EQ(Relations().ListerRelationsAbsenceProfDeProfesseurSurPlages(12, 12, durand).size(), 1u);
    CreerOk(G::Professeur, durand, sortie, 10, 15);
    EXPECT_TRUE(AbsenceCouverteParAbsenceDuProfesseur(Base(), durand, sortieA, true));
    EXPECT_TRUE(Relations().ListerRelationsAbsenceProfDeProfesseurSurPlages(12, 12, durand).empty());

    // A deleted class takes its absences and their teachers; a deleted teacher his absences and relations.
    Table().Handle()->XiLire(sortieA);
    ASSERT_EQ(Table().Ordres().Supprimer(ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(Relations().Nombre(), 1u);
    HandlesProfesseur[0]->Handle()->XiLire(durand);
    ASSERT_EQ(OrdreSupprimerProfesseur(*HandlesProfesseur[0], false, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(Relations().Nombre(), 0u);
    EXPECT_EQ(Table().ListerAbsencesDeRessource(G::Professeur, martin).size(), 2u);
    EXPECT_TRUE(Table().ListerAbsencesDeRessource(G::Professeur, durand).empty());
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

// Records as a file could bring them: each faulty one is deleted with its message.
TEST_F(Absences, LesVerificationsSupprimentLesEnregistrementsFaux) {
    const std::uint32_t maladie = Motif(1);
    const std::uint32_t bon = CreerOk(TypeGenreRessource::Professeur, martin, maladie, 0, 3);
    const auto brut = [&](const TArticleAbsence& a) {
        TArticleAbsence copie = a;
        std::uint32_t n = 0;
        EXPECT_FALSE(Table().CreerArticle(copie, n));
        return n;
    };
    const std::uint32_t inverse = brut(Modele(TypeGenreRessource::Professeur, martin, maladie, 9, 5));
    EXPECT_EQ(Verifier(Table()).toStdString(),
              QStringLiteral("Place début > place fin pour l' absence !! Absence : N°%1;\r\n"
                             "Suppression de l'absenceAbsence : N°%1;")
                  .arg(inverse)
                  .toStdString());
    const std::uint32_t sansMotif = brut(Modele(TypeGenreRessource::Professeur, martin, 0, 40, 41));
    const std::uint32_t profVide = brut(Modele(TypeGenreRessource::Professeur,
                                               HandlesProfesseur[0]->NumeroDeProfesseurParDefaut(), maladie, 50, 51));
    const QString message = Verifier(Table());
    EXPECT_TRUE(message.startsWith(QStringLiteral("NumeroMotif incorrect pour le Absence Absence : N°%1;").arg(sansMotif)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("NumeroRessource incorrect pour l'absence Absence : N°%1;").arg(profVide)));
    EXPECT_EQ(Table().Nombre(), 1u);
    EXPECT_TRUE(Table().Existe(bon));

    // A relation whose absence went; a reason lacking its group and part statuses.
    const std::uint32_t sortie = CreerOk(TypeGenreRessource::Classe, classeA, Motif(11), 10, 15);
    ASSERT_EQ(Lier(sortie, martin), nullptr);
    ASSERT_EQ(Table().SupprimerArticle(sortie), nullptr);
    const std::uint32_t relation = Relations().Handle()->XiListerNumeros(0).front();
    EXPECT_EQ(Verifier(Relations()).toStdString(),
              QStringLiteral("NumeroAbsence incorrecte pour la RelationAbsenceProf RelationAbsenceProf : Absence = %1;\r\n"
                             "Suppression de RelationAbsenceProfRelationAbsenceProf : N°%2;")
                  .arg(sortie)
                  .arg(relation)
                  .toStdString());
    EXPECT_EQ(Relations().Nombre(), 0u);
    TArticleMotifAbsence m = Motifs().Article(Motif(12));
    m.StatutMotif[1] = 0;
    ASSERT_EQ(Motifs().ModifierArticle(Motif(12), m), nullptr);
    EXPECT_EQ(Verifier(Motifs()).toStdString(),
              QStringLiteral("StatutMotif de partie ou de groupe manquant pour le MotifAbsence MotifAbsence : N°%1;\r\n"
                             "Affectation aux parties et groupes du StatutMotif de Classe MotifAbsence : N°%1;")
                  .arg(Motif(12))
                  .toStdString());
    EXPECT_EQ(Motifs().StatutMotif(Motif(12), TypeGenreRessource::Groupe), 4u);
}

TEST_F(Absences, EnregistreesEtRouvertes) {
    const std::uint32_t sortie = CreerOk(TypeGenreRessource::PartieDivision, partieA2, Motif(12), 100, 140);
    CreerOk(TypeGenreRessource::Salle, salle, Motif(6), 7, 7);
    CreerOk(TypeGenreRessource::Groupe, groupe, Motif(15), 0, 300);
    ASSERT_EQ(Lier(sortie, martin), nullptr);
    const ImageBase avant = Image(Base());
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(Image(Base()), avant);
    EXPECT_EQ(Table().Nombre(), 3u);
    EXPECT_EQ(Relations().Nombre(), 1u);
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

// Hand-built records of older files.
TEST_F(Absences, LesAnciennesDispositionsSeLisent) {
    INetBaseTables& tables = Base();
    struct CasMotif {
        std::uint32_t version;
        std::uint8_t statut;
        QByteArray libelle;
        std::uint8_t statutProfAttendu, parDefautAttendu;
    };
    for (const CasMotif& c : {CasMotif{12, 0, "maladie", 1, 1}, CasMotif{13, 1, "Sieste", 2, 0}}) {
        QByteArray r(36, '\0');
        EcrireU32Test(r, 0, 1);
        EcrireU32Test(r, 4, 0xFF);
        r[8] = char(c.statut);
        EcrireAnsiTest(r, 9, c.libelle);
        r[35] = 2;
        auto t = TNetMotifAbsence::CreerTable(tables, VersionTest(c.version), -1);
        LireSectionTest(*t, SectionTest(2, {r}));
        // The built-in reasons the file lacks are added after it.
        std::uint32_t n = 0;
        ASSERT_TRUE(t->NumeroDIdent(1, n));
        EXPECT_EQ(t->Nombre(), c.parDefautAttendu != 0 ? 15u : 16u);
        const TArticleMotifAbsence lu = t->Article(n);
        EXPECT_EQ(lu.StatutMotif[0], c.statutProfAttendu) << c.version;
        EXPECT_EQ(lu.StatutMotif[2], 0) << c.version;
        EXPECT_EQ(lu.MotifParDefaut, c.parDefautAttendu) << c.version;
        EXPECT_EQ(lu.StatutDEP, c.version == 13 ? 2 : 0);
    }
    std::uint32_t identMotif = 0, identProf = 0, identClasse = 0;
    ASSERT_TRUE(Motifs().IdentDeNumero(Motif(3), identMotif));
    ASSERT_TRUE(HandlesProfesseur[0]->IdentDeNumero(martin, identProf));
    ASSERT_TRUE(TableDeRessourceAbsente(tables, TypeGenreRessource::Classe)->IdentDeNumero(classeA, identClasse));
    // 14.0.x: three bytes after the kind; 12.x: a teacher's absence with a substitute and a subject.
    QByteArray r14(24, '\0');
    EcrireU32Test(r14, 0, 1);
    EcrireU32Test(r14, 4, 10);
    EcrireU32Test(r14, 8, 20);
    EcrireU32Test(r14, 12, identMotif);
    r14[16] = char(TypeGenreRessource::Classe);
    EcrireU32Test(r14, 20, identClasse);
    QByteArray r12(32, '\0');
    EcrireU32Test(r12, 0, 2);
    EcrireU32Test(r12, 4, 30);
    EcrireU32Test(r12, 8, 40);
    EcrireU32Test(r12, 12, identMotif);
    EcrireU32Test(r12, 16, identProf);
    EcrireU32Test(r12, 20, 0xFFFFFFFF); // a study hall
    struct CasAbsence {
        TypeVersion version;
        QByteArray octets;
        TArticleAbsence attendu;
    };
    for (const CasAbsence& c :
         {CasAbsence{VersionTest(14, 0, 50), r14, Modele(TypeGenreRessource::Classe, classeA, Motif(3), 10, 20)},
          CasAbsence{VersionTest(12, 0, 5), r12, Modele(TypeGenreRessource::Professeur, martin, Motif(3), 30, 40)}}) {
        auto t = TNetAbsence::CreerTable(tables, c.version, -1);
        LireSectionTest(*t, SectionTest(3, {c.octets}));
        ASSERT_EQ(t->Nombre(), 1u);
        const TArticleAbsence lu = t->Article(t->Handle()->XiListerNumeros(0).front());
        EXPECT_EQ(std::make_tuple(lu.Genre, lu.Ressource, lu.Motif, lu.PlaceDebut, lu.PlaceFin),
                  std::make_tuple(c.attendu.Genre, c.attendu.Ressource, c.attendu.Motif, c.attendu.PlaceDebut,
                                  c.attendu.PlaceFin));
    }
}

} // namespace cas_AbsencesTest

namespace cas_AbsencesTest {

// The cancellations by absence read an absence's weeks and resource from the table.
TEST_F(Absences, LesAnnulationsLisentSemainesEtRessourceDeLAbsence) {
    const std::uint32_t parSemaine = 7 * Table().PlacesParJour();
    ASSERT_GT(parSemaine, 0u);
    // From the last place of week 2 to the first of week 4.
    const std::uint32_t a = CreerOk(TypeGenreRessource::Salle, salle, Motif(6), 2 * parSemaine - 1, 3 * parSemaine);
    EXPECT_EQ(MotDomaine(ServicesAbsencesAnnulation().SemainesAbsence(Base(), a)), MotDomaine(Semaines(2, 4)));
    TypeGenreRessource genre{};
    std::uint32_t ressource = 0;
    ASSERT_TRUE(ServicesAbsencesAnnulation().RessourceAbsence(Base(), a, genre, ressource));
    EXPECT_EQ(std::make_pair(genre, ressource), std::make_pair(TypeGenreRessource::Salle, salle));
    EXPECT_FALSE(ServicesAbsencesAnnulation().RessourceAbsence(Base(), 999, genre, ressource));
}

} // namespace cas_AbsencesTest
