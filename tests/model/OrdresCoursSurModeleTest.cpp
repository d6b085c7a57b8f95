// Courses and course-resource relations written from whole records and the relation orders: what each
// refuses before writing, what it keeps (the course's Ident, the precisions not asked), deletions done
// whole or not at all, and the request forms: records as file blocks, references as Idents, a record
// that cannot be converted refused at writing and at reading.
#include "BaseCoursRessourcesTest.h"

#include "model/calendrier/WinAlternance.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/OrdresCoursSurModele.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/WinPonderation.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinMatiere.h"

#include <QtCore/QBuffer>
#include <functional>

namespace cas_OrdresCoursSurModeleTest {

using namespace testcoursressources;

QByteArray OctetsEcritsModele(const std::function<void(TBinaryFormatter&)>& ecrire) {
    TBinaryFormatter f;
    ecrire(f);
    return static_cast<QBuffer*>(f.GetFlux())->data();
}

template <class O> void LireModeleDepuis(QByteArray octets, O& ordre, bool reponse = false) {
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    if (reponse)
        ordre.LireReponse(f);
    else
        ordre.LireRequete(f);
}

class OrdresSurModele : public EcoleCoursRessources {
protected:
    void TearDown() override {
        ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut = nullptr;
        EcoleCoursRessources::TearDown();
    }
    TArticleCours Modele() {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Duree = 2;
        a.DomainePotentiel = MasqueDomaine;
        a.Place = 0xFFFF;
        a.Etat = TypeEtatCours::APoser;
        return a;
    }
    // A live alternation other than the default one.
    std::uint32_t AutreAlternance() {
        TNetAlternance& alternances = *TableDeSlot(HandlesAlternance, 0);
        const std::uint32_t defaut = Cours().Article(CreerCours()).Alternance;
        for (const std::uint32_t n : alternances.Handle()->XiListerNumeros(1))
            if (n != defaut) return n;
        ADD_FAILURE() << "une seule alternance";
        return 0;
    }
    std::uint32_t Matiere(const QString& code) {
        TNetMatiere& matieres = *TableDeSlot(HandlesMatiere, 0);
        TArticleMatiere m{};
        matieres.InitialiserArticleMatiere(m);
        m.Code = code;
        m.Libelle = code;
        std::uint32_t n = 0;
        EXPECT_FALSE(matieres.CreerArticle(m, n));
        return n;
    }
};

TEST_F(OrdresSurModele, UnModeleQuiNommeUnArticleAbsentEstRefuseAvantToutEcrit) {
    const std::uint32_t nombre = Cours().Nombre();
    TArticleCours a = Modele();
    a.Matiere = 9999;
    TOrdreCreerCoursSurModele creation(0, a);
    const IResultat r = creation.Executer();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("TErreurArticleInexistant"));
    EXPECT_EQ(creation.Cours, 0u);
    EXPECT_EQ(Cours().Nombre(), nombre);

    const std::uint32_t cours = CreerCours();
    const TArticleCours avant = Cours().Article(cours);
    TOrdreModifierCoursSurModele modification(0, a, cours);
    const IResultat m = modification.Executer();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetMessage(), QStringLiteral("TErreurArgumentsInvalides"));
    EXPECT_EQ(Cours().Article(cours).Matiere, avant.Matiere);
    TOrdreModifierCoursSurModele absent(0, Modele(), 9999);
    EXPECT_EQ(absent.Executer()->GetMessage(), QStringLiteral("TErreurArticleInexistant"));
}

TEST_F(OrdresSurModele, UnCoursRecopieDUnAutreGardeSonIdentEtLAlternanceZeroEstCalculee) {
    const std::uint32_t source = CreerCours(Semaines(1, 10));
    const std::uint32_t cible = CreerCours();
    const std::uint32_t ident = Cours().Article(cible).Ident;
    TArticleCours modele = Cours().Article(source);
    modele.Duree = 3;
    TOrdreModifierCoursSurModele ordre(0, modele, cible);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_EQ(Cours().Article(cible).Ident, ident);
    EXPECT_EQ(Cours().Article(cible).Duree, 3u);
    EXPECT_EQ(Cours().Article(source).Duree, 2u);

    const std::uint32_t automatique = AutreAlternance();
    ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut =
        [automatique](INetBaseTables&, const TArticleCours&) { return automatique; };
    TArticleCours sansAlternance = Modele();
    sansAlternance.Alternance = 0;
    TOrdreCreerCoursSurModele creation(0, sansAlternance);
    EXPECT_FALSE(creation.Executer());
    ASSERT_NE(creation.Cours, 0u);
    EXPECT_EQ(Cours().Article(creation.Cours).Alternance, automatique);
}

TEST_F(OrdresSurModele, LesModelesVoyagentCommeLeurArticleDeFichierEtSesIdents) {
    const std::uint32_t cours = CreerCours();
    TArticleCours modele = Modele();
    modele.Duree = 5;
    TOrdreModifierCoursSurModele ordre(0, modele, cours);
    const QByteArray requete = OctetsEcritsModele([&](TBinaryFormatter& f) { ordre.EcrireRequete(f); });
    // Slot, the course's Ident, the 92-byte file record.
    ASSERT_EQ(requete.size(), 4 + 4 + 92);
    TOrdreModifierCoursSurModele relu(1, Modele(), 0);
    LireModeleDepuis(requete, relu);
    EXPECT_EQ(relu.NumeroBase(), 0);
    EXPECT_FALSE(relu.Executer());
    EXPECT_EQ(Cours().Article(cours).Duree, 5u);

    // The creation answers the new course's Ident.
    TOrdreCreerCoursSurModele creation(0, modele);
    EXPECT_EQ(OctetsEcritsModele([&](TBinaryFormatter& f) { creation.EcrireRequete(f); }).size(), 4 + 92);
    ASSERT_FALSE(creation.Executer());
    TOrdreCreerCoursSurModele reponse(0, Modele());
    LireModeleDepuis(OctetsEcritsModele([&](TBinaryFormatter& f) { creation.EcrireReponse(f); }), reponse,
                     true);
    EXPECT_EQ(reponse.Cours, creation.Cours);

    // A model naming a record that does not exist is not written as zero bytes: the write fails.
    TArticleCours casse = Modele();
    casse.Matiere = 9999;
    TOrdreCreerCoursSurModele mauvais(0, casse);
    EXPECT_THROW(OctetsEcritsModele([&](TBinaryFormatter& f) { mauvais.EcrireRequete(f); }),
                 ESerialisationReferenceInvalide);

    // A relation model whose course has gone since the request was written cannot be read back.
    const std::uint32_t parti = CreerCours();
    TArticleRelationCoursRessource r;
    Relations().InitialiserRelationCoursRessource(r);
    r.Cours = parti;
    r.GenreRessource = Prof;
    r.Composante = martin;
    TOrdreCreerRelationCoursRessourceSurModele rel(0, r);
    const QByteArray blocRelation = OctetsEcritsModele([&](TBinaryFormatter& f) { rel.EcrireRequete(f); });
    EXPECT_EQ(blocRelation.size(), 4 + 68);
    ASSERT_FALSE(Cours().SupprimerArticle(parti));
    TOrdreCreerRelationCoursRessourceSurModele relue(0, r);
    EXPECT_THROW(LireModeleDepuis(blocRelation, relue), ESerialisationReferenceInvalide);
}

TEST_F(OrdresSurModele, UneRelationEstCreeeOuRecriteSeulementSiSesReferencesExistent) {
    const std::uint32_t cours = CreerCours();
    TArticleRelationCoursRessource r;
    Relations().InitialiserRelationCoursRessource(r);
    r.Cours = 9999;
    r.GenreRessource = Prof;
    r.Composante = martin;
    const std::uint32_t nombre = Relations().Nombre();
    TOrdreCreerRelationCoursRessourceSurModele refusee(0, r);
    EXPECT_EQ(refusee.Executer()->GetMessage(), QStringLiteral("TErreurArticleInexistant"));
    EXPECT_EQ(refusee.Relation, 0u);
    EXPECT_EQ(Relations().Nombre(), nombre);

    r.Cours = cours;
    TOrdreCreerRelationCoursRessourceSurModele creation(0, r);
    ASSERT_FALSE(creation.Executer());
    const std::uint32_t relation = creation.Relation;
    ASSERT_NE(relation, 0u);

    TArticleRelationCoursRessource modele = Relations().Article(relation);
    modele.Composante = durand;
    modele.DomaineRelation = Semaines(3, 8);
    TOrdreModifierRelationCoursRessourceSurModele modification(0, modele, relation);
    EXPECT_FALSE(modification.Executer());
    EXPECT_EQ(Relations().Article(relation).Composante, durand);
    EXPECT_EQ(Relations().Article(relation).DomaineRelation, Semaines(3, 8));
    TOrdreModifierRelationCoursRessourceSurModele absente(0, modele, 9999);
    EXPECT_EQ(absente.Executer()->GetMessage(), QStringLiteral("TErreurArticleInexistant"));

    // The request: slot, the relation's Ident, the 68-byte model; read back as the same relation.
    const QByteArray requete =
        OctetsEcritsModele([&](TBinaryFormatter& f) { modification.EcrireRequete(f); });
    ASSERT_EQ(requete.size(), 4 + 4 + 68);
    TOrdreModifierRelationCoursRessourceSurModele relue(0, r, 0);
    LireModeleDepuis(requete, relue);
    EXPECT_EQ(relue.Relation, relation);
    EXPECT_EQ(relue.Modele.Composante, durand);
}

TEST_F(OrdresSurModele, LesPrecisionsChangentSeulementLesChampsDemandes) {
    const std::uint32_t cours = CreerCours();
    const std::uint32_t matiere = Matiere(QStringLiteral("MATHS"));
    const std::uint32_t alternance = AutreAlternance();
    const std::uint32_t relation =
        Lier(cours, Prof, martin, MasqueDomaine, [&](TArticleRelationCoursRessource& r) {
            r.Matiere = matiere;
            r.NomGroupe = QStringLiteral("G1");
        });
    const TArticleRelationCoursRessource avant = Relations().Article(relation);
    TNetPonderation& ponderations = *TableDeSlot(HandlesPonderation, 0);
    const std::uint32_t ponderation = ponderations.Handle()->XiListerNumeros(1).front();

    struct Cas {
        const char* nom;
        std::uint8_t champs;
        std::uint32_t matiere, alternance, ponderation;
        QString groupe;
        const char* erreur; // nullptr: accepted
    };
    const Cas cas[] = {
        {"nom seul, coupé à 16", 8, 0, 0, 0, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), nullptr},
        {"alternance 0 refusée", 2, 0, 0, 0, {}, "TErreurArgumentsInvalides"},
        {"matière absente", 1, 9999, 0, 0, {}, "TErreurArgumentsInvalides"},
        {"pondération absente", 4, 0, 0, 9999, {}, "TErreurArgumentsInvalides"},
        {"pondération donnée", 4, 0, 0, ponderation, {}, nullptr},
        {"pondération 0 l'ôte", 4, 0, 0, 0, {}, nullptr},
        {"alternance donnée", 2, 0, alternance, 0, {}, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TArticleRelationCoursRessource precedent = Relations().Article(relation);
        TOrdreModifierPrecisionRelationCoursRessource ordre(0, relation, c.champs, c.matiere, c.alternance,
                                                            c.ponderation, c.groupe);
        const IResultat r = ordre.Executer();
        const TArticleRelationCoursRessource apres = Relations().Article(relation);
        if (c.erreur != nullptr) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->GetMessage().toStdString(), c.erreur);
            EXPECT_EQ(std::memcmp(&apres, &precedent, sizeof apres), 0);
            continue;
        }
        EXPECT_FALSE(r);
        EXPECT_EQ(apres.Matiere, avant.Matiere);
        if (c.champs == 8) {
            EXPECT_EQ(apres.NomGroupe.VersChaine(), QStringLiteral("ABCDEFGHIJKLMNOP"));
            EXPECT_EQ(apres.Alternance, avant.Alternance);
            EXPECT_EQ(apres.Ponderation, avant.Ponderation);
        }
        if (c.champs == 4) { EXPECT_EQ(apres.Ponderation, c.ponderation); }
        if (c.champs == 2) { EXPECT_EQ(apres.Alternance, c.alternance); }
    }
    TOrdreModifierPrecisionRelationCoursRessource absente(0, 9999, 8, 0, 0, 0, QStringLiteral("X"));
    EXPECT_EQ(absente.Executer()->GetMessage(), QStringLiteral("TErreurArticleInexistant"));

    // Only the fields asked travel: slot, Ident, Champs, the weighting's Ident, the name.
    TOrdreModifierPrecisionRelationCoursRessource ordre(0, relation, 4 | 8, 0, 0, ponderation,
                                                        QStringLiteral("B"));
    const QByteArray requete = OctetsEcritsModele([&](TBinaryFormatter& f) { ordre.EcrireRequete(f); });
    TOrdreModifierPrecisionRelationCoursRessource relu(0, 0, 0, 1, 1, 1, {});
    LireModeleDepuis(requete, relu);
    EXPECT_EQ(relu.Relation, relation);
    EXPECT_EQ(relu.Champs, 4 | 8);
    EXPECT_EQ(relu.Matiere, 0u);
    EXPECT_EQ(relu.Alternance, 0u);
    EXPECT_EQ(relu.Ponderation, ponderation);
    EXPECT_EQ(relu.NomGroupe, QStringLiteral("B"));
}

TEST_F(OrdresSurModele, UneSuppressionQuiEchoueAuMilieuRendLesRelationsDejaSupprimees) {
    const std::uint32_t cours = CreerCours();
    const std::uint32_t a = Lier(cours, Prof, martin);
    const std::uint32_t b = Lier(cours, Sal, salle);
    const std::uint32_t c = Lier(cours, Cla, classeA);
    ASSERT_FALSE(Relations().SupprimerArticle(b));
    TOrdreSupprimerRelationCoursRessource echec(0, {a, b, c});
    const IResultat r = echec.Executer();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("TErreurArticleInexistant"));
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(a));
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(c));

    TOrdreSupprimerRelationCoursRessource suppression(0, {a, c});
    const QByteArray requete = OctetsEcritsModele([&](TBinaryFormatter& f) { suppression.EcrireRequete(f); });
    TOrdreSupprimerRelationCoursRessource relue(0, {});
    LireModeleDepuis(requete, relue);
    EXPECT_EQ(relue.Relations, (std::vector<std::uint32_t>{a, c}));
    EXPECT_FALSE(relue.Executer());
    EXPECT_FALSE(Relations().RelationCoursRessourceExiste(a));
    EXPECT_FALSE(Relations().RelationCoursRessourceExiste(c));
}

} // namespace cas_OrdresCoursSurModeleTest
