// The course field orders: a change on part of a course's weeks splits it first (the copy keeps the old
// value on the other weeks, its relations cut at the same line), a failure in the middle of a list
// leaves every course as it was, co-teaching is set only where it may be, parents hand their values to
// their children, and the whole-course orders keep to their states and reasons.
#include "BaseCoursRessourcesTest.h"

#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/MoteurPlacement.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/OrdresChampsCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinSite.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QBuffer>

namespace cas_OrdresChampsCoursTest {

using namespace testcoursressources;

class MoteurDispositions : public IMoteurPlacement {
public:
    std::uint32_t Dispositions = 0;
    IResultat PlacerCoursSurDomaine(int, std::uint32_t, std::uint32_t, TypePeriodeCours, const TDomaine&,
                                    std::int32_t, std::uint8_t, TypeRefusPlacement&) override {
        return {};
    }
    IResultat DeposerCoursSurDomaine(int, std::uint32_t, const TDomaine&, bool, bool) override { return {}; }
    IResultat PoserCoursFilsSurDomaine(int, std::uint32_t, std::uint32_t, TypePeriodeCours, std::int32_t,
                                       const TDomaine&, std::uint8_t, TypeRefusPlacement&) override {
        return {};
    }
    std::uint32_t NombreDispositionsFils(int, std::uint32_t) override { return Dispositions; }
};

class ChampsCours : public EcoleCoursRessources {
protected:
    std::uint32_t site1 = 0, site2 = 0;
    std::vector<std::vector<std::uint32_t>> compactes;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        site1 = CreerSite(QStringLiteral("NORD"));
        site2 = CreerSite(QStringLiteral("SUD"));
        // Two halves of the year: a change on the first one concerns weeks 1 to 26 only.
        CreerPeriode(QStringLiteral("S1"), Semaines(1, 26));
        CreerPeriode(QStringLiteral("S2"), Semaines(27, 52));
        CompacterCoursModifies() = [this](int, const std::vector<std::uint32_t>& cours) {
            compactes.push_back(cours);
        };
    }
    void TearDown() override {
        CompacterCoursModifies() = nullptr;
        ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut = nullptr;
        DefinirMoteurPlacement(nullptr);
        EcoleCoursRessources::TearDown();
    }
    std::uint32_t CreerSite(const QString& nom) {
        TArticleSite s{};
        s.Nom = nom;
        std::uint32_t n = 0;
        EXPECT_FALSE(TableSite(Base())->CreerArticle(s, n));
        return n;
    }
    void CreerPeriode(const QString& libelle, const TDomaine& d) {
        TArticlePeriode p{};
        InitialiserPeriodeAnneeComplete(p);
        p.Libelle = libelle;
        p.LibelleRacine = libelle;
        p.Abreviation = libelle.left(2);
        p.DomainePeriode = d;
        std::uint32_t n = 0;
        EXPECT_FALSE(TablePeriode(Base())->CreerArticle(p, n));
    }
    // A course through the guarded access (a child gets its link to the parent).
    std::uint32_t CreerCoursAcces(TypeParenteCours parente = TypeParenteCours::CoursSimple,
                                  std::uint32_t pere = 0, TypeEtatCours etat = TypeEtatCours::APoser) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Duree = 2;
        a.DomainePotentiel = MasqueDomaine;
        a.Parente = parente;
        a.CoursPere = pere;
        a.Etat = etat;
        a.Place = EtatCoursPlace(etat) ? 3 : 0xFFFF;
        a.Fractionnable = true;
        Cours().Courant() = a;
        EXPECT_FALSE(::CreerCoursAcces(AccesEmploiDuTempsDeBase(0)));
        return Cours().Handle()->XiNumeroCourant();
    }
    std::vector<std::uint32_t> CoursDIdentifiant(std::uint32_t identifiant) {
        std::vector<std::uint32_t> r;
        for (const std::uint32_t n : Cours().Handle()->XiListerNumeros(1))
            if (Cours().Article(n).IdentifiantCours == identifiant) r.push_back(n);
        return r;
    }
    static std::uint64_t Mot(const TDomaine& d) { return MotDomaine(d) & MotMasqueDomaine; }
    // Each course by Ident (site, weeks, family) and each relation (course Ident, kind, resource, weeks).
    std::vector<std::vector<std::uint64_t>> Image() {
        std::vector<std::vector<std::uint64_t>> image;
        for (const std::uint32_t n : Cours().Handle()->XiListerNumeros(1)) {
            const TArticleCours a = Cours().Article(n);
            image.push_back({a.Ident, a.Site, Mot(a.DomainePotentiel), a.IdentifiantCours});
        }
        for (const std::uint32_t n : Relations().Handle()->XiListerNumeros(1)) {
            const TArticleRelationCoursRessource r = Relations().Article(n);
            image.push_back({Cours().IdentDeCours(r.Cours), std::uint64_t(r.GenreRessource), r.Composante,
                             Mot(r.DomaineRelation)});
        }
        return image;
    }
};

TEST_F(ChampsCours, UnChangementSurUneDemiAnneeSepareLeCoursEtLaCopieGardeLAncienneValeur) {
    const std::uint32_t cours = CreerCoursAcces();
    const std::uint32_t prof = Lier(cours, Prof, martin);
    const std::uint32_t identifiant = Cours().Article(cours).IdentifiantCours;
    // Week 10 alone: widened to the whole first half.
    TOrdreModifierCoursSurDomaineID ordre(0, {cours}, Semaines(10, 10), 0, site1);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_TRUE(ordre.Refus.empty());

    const std::vector<std::uint32_t> famille = CoursDIdentifiant(identifiant);
    ASSERT_EQ(famille.size(), 2u);
    const std::uint32_t copie = famille[0] == cours ? famille[1] : famille[0];
    EXPECT_EQ(Cours().Article(cours).Site, site1);
    EXPECT_EQ(Mot(Cours().Article(cours).DomainePotentiel), Mot(Semaines(1, 26)));
    EXPECT_EQ(Cours().Article(copie).Site, 0u);
    EXPECT_EQ(Mot(Cours().Article(copie).DomainePotentiel), Mot(Semaines(27, 52)));
    // The teacher stays on both halves, one relation each.
    EXPECT_EQ(Mot(Relations().Article(prof).DomaineRelation), Mot(Semaines(1, 26)));
    const std::uint32_t relationCopie = Relations().NumeroRelationCoursRessource(copie, Prof, martin);
    ASSERT_NE(relationCopie, 0u);
    EXPECT_EQ(Mot(Relations().Article(relationCopie).DomaineRelation), Mot(Semaines(27, 52)));
    // The changed course is handed to the compaction.
    ASSERT_EQ(compactes.size(), 1u);
    EXPECT_EQ(compactes[0], std::vector<std::uint32_t>{cours});

    // A change on weeks the course no longer has leaves it alone.
    TOrdreModifierCoursSurDomaineID ailleurs(0, {cours}, Semaines(30, 40), 0, site2);
    EXPECT_FALSE(ailleurs.Executer());
    EXPECT_EQ(Cours().Article(cours).Site, site1);
    EXPECT_EQ(Cours().Article(copie).Site, 0u);
    EXPECT_EQ(CoursDIdentifiant(identifiant).size(), 2u);

    // Both halves pass the relation checks, and come back from the file as they were.
    EXPECT_EQ(Relations().VerifierRelationsCoursRessource(OptionsVerificationParDefaut), nullptr);
    const auto avant = Image();
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(Image(), avant);
}

TEST_F(ChampsCours, UnEchecAuMilieuDeLaListeLaisseChaqueCoursCommeIlEtait) {
    const std::uint32_t premier = CreerCoursAcces();
    const std::uint32_t second = CreerCoursAcces();
    // The second course names a subject that no longer exists: the access refuses to write it.
    TArticleCours casse = Cours().Article(second);
    casse.Matiere = 9999;
    ASSERT_FALSE(Cours().ModifierArticle(second, casse));
    const std::uint32_t nombre = Cours().Nombre();
    const TArticleCours avant = Cours().Article(premier);

    TOrdreModifierCoursSurDomaineID ordre(0, {premier, second}, Semaines(1, 26), 0, site1);
    const IResultat r = ordre.Executer();
    ASSERT_TRUE(EstEchec(r));
    EXPECT_EQ(Cours().Nombre(), nombre);
    const TArticleCours apres = Cours().Article(premier);
    EXPECT_EQ(std::memcmp(&apres, &avant, sizeof apres), 0);
    EXPECT_TRUE(compactes.empty());
}

TEST_F(ChampsCours, LesArgumentsEtLesRefusDeChaqueGenre) {
    const std::uint32_t cours = CreerCoursAcces();
    Lier(cours, Prof, martin);
    struct Cas {
        const char* nom;
        std::unique_ptr<TOrdreModifierCoursSurDomaine> ordre;
        bool erreur;
        std::uint8_t raison; // 0: none
    };
    std::vector<Cas> cas;
    cas.push_back(
        {"site absent",
         std::make_unique<TOrdreModifierCoursSurDomaineID>(0, std::vector{cours}, MasqueDomaine, 0, 9999u),
         true, 0});
    cas.push_back(
        {"pondération 0",
         std::make_unique<TOrdreModifierCoursSurDomaineID>(0, std::vector{cours}, MasqueDomaine, 1, 0u), true,
         0});
    cas.push_back(
        {"genre inconnu",
         std::make_unique<TOrdreModifierCoursSurDomaineID>(0, std::vector{cours}, MasqueDomaine, 7, 0u), true,
         0});
    cas.push_back(
        {"co-enseignement à un professeur",
         std::make_unique<TOrdreModifierCoursSurDomaineBool>(0, std::vector{cours}, MasqueDomaine, 0, true),
         false, 13});
    cas.push_back({"cours absent",
                   std::make_unique<TOrdreModifierCoursSurDomaineBool>(0, std::vector<std::uint32_t>{9999},
                                                                       MasqueDomaine, 1, true),
                   false, 1});
    for (Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TArticleCours avant = Cours().Article(cours);
        const IResultat r = c.ordre->Executer();
        EXPECT_EQ(EstEchec(r), c.erreur);
        if (c.raison != 0) {
            ASSERT_EQ(c.ordre->Refus.size(), 1u);
            EXPECT_EQ(c.ordre->Refus[0].Raison, c.raison);
        }
        const TArticleCours apres = Cours().Article(cours);
        EXPECT_EQ(std::memcmp(&apres, &avant, sizeof apres), 0);
    }

    // Two teachers: co-teaching is set.
    Lier(cours, Prof, durand);
    TOrdreModifierCoursSurDomaineBool coEns(0, {cours}, MasqueDomaine, 0, true);
    EXPECT_FALSE(coEns.Executer());
    EXPECT_TRUE(coEns.Refus.empty());
    EXPECT_TRUE(Cours().Article(cours).CoEnseignement);
}

TEST_F(ChampsCours, LAlternanceZeroEstLAlternanceAutomatiqueEtLesFilsSuivent) {
    TNetAlternance& alternances = *TableDeSlot(HandlesAlternance, 0);
    const std::uint32_t pere = CreerCoursAcces(TypeParenteCours::CoursPere);
    const std::uint32_t fils = CreerCoursAcces(TypeParenteCours::CoursFils, pere);
    std::uint32_t automatique = 0;
    for (const std::uint32_t n : alternances.Handle()->XiListerNumeros(1))
        if (n != Cours().Article(pere).Alternance) automatique = n;
    ASSERT_NE(automatique, 0u);
    ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut =
        [automatique](INetBaseTables&, const TArticleCours&) { return automatique; };
    TOrdreModifierCoursSurDomaineID ordre(0, {pere}, MasqueDomaine, 2, 0);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_TRUE(ordre.Refus.empty());
    EXPECT_EQ(Cours().Article(pere).Alternance, automatique);
    EXPECT_EQ(Cours().Article(fils).Alternance, automatique);

    // A label and the inter-class flag follow to the child as well.
    TOrdreModifierCoursSurDomaineBool interClasse(0, {pere}, MasqueDomaine, 1, true);
    EXPECT_FALSE(interClasse.Executer());
    EXPECT_TRUE(Cours().Article(fils).AvecInterClasse);
}

TEST_F(ChampsCours, VerrouEtEchecSelonLEtatAvecLesFilsDuPere) {
    const std::uint32_t pere = CreerCoursAcces(TypeParenteCours::CoursPere, 0, TypeEtatCours::Pose);
    const std::uint32_t fils = CreerCoursAcces(TypeParenteCours::CoursFils, pere, TypeEtatCours::Pose);
    const std::uint32_t libre = CreerCoursAcces();

    TOrdreVerrouCours verrou(0, {pere, libre, 9999}, 1);
    EXPECT_FALSE(verrou.Executer());
    EXPECT_EQ(Cours().Article(pere).Etat, TypeEtatCours::Impose);
    EXPECT_EQ(Cours().Article(fils).Etat, TypeEtatCours::Impose);
    EXPECT_EQ(Cours().Article(libre).Etat, TypeEtatCours::APoser);
    EXPECT_EQ(TEmploiDuTemps::MasqueDesRefus(verrou.Refus), (1u << 1) | (1u << 7));
    TOrdreVerrouCours mauvais(0, {pere}, 2);
    EXPECT_TRUE(EstEchec(mauvais.Executer()));

    TOrdreEchecCours echec(0, {libre, pere}, 5);
    EXPECT_FALSE(echec.Executer());
    EXPECT_EQ(Cours().Article(libre).Etat, TypeEtatCours::EnEchec);
    EXPECT_EQ(Cours().Article(libre).RaisonEchec, 5);
    EXPECT_EQ(TEmploiDuTemps::MasqueDesRefus(echec.Refus), 1u << 8);
    TOrdreEchecCours retour(0, {libre}, 11);
    EXPECT_FALSE(retour.Executer());
    EXPECT_EQ(Cours().Article(libre).Etat, TypeEtatCours::APoser);
    EXPECT_EQ(Cours().Article(libre).RaisonEchec, 0);
}

TEST_F(ChampsCours, MatiereFractionnabiliteCalendrierEtValeursDAffichage) {
    const std::uint32_t pere = CreerCoursAcces(TypeParenteCours::CoursPere);
    const std::uint32_t fils = CreerCoursAcces(TypeParenteCours::CoursFils, pere);
    const std::uint32_t simple = CreerCoursAcces();
    const std::uint32_t matiere = Cours().Article(simple).Matiere;

    // Subject 0 changes only the election modality; the child that had the parent's pair follows.
    TOrdreModifierMatiereCours modalite(0, {pere}, 0, 3);
    EXPECT_FALSE(modalite.Executer());
    EXPECT_EQ(Cours().Article(pere).Matiere, matiere);
    EXPECT_EQ(Cours().Article(pere).ModaliteDElection, 3);
    EXPECT_EQ(Cours().Article(fils).ModaliteDElection, 3);
    TOrdreModifierMatiereCours absente(0, {pere}, 9999, 0);
    EXPECT_EQ(absente.Executer()->GetMessage(), QStringLiteral("TErreurArticleInexistant"));

    TOrdreFractionnabiliteCours fraction(0, {pere, fils}, false);
    EXPECT_FALSE(fraction.Executer());
    EXPECT_FALSE(Cours().Article(pere).Fractionnable);
    EXPECT_FALSE(Cours().Article(fils).Fractionnable);
    EXPECT_EQ(TEmploiDuTemps::MasqueDesRefus(fraction.Refus), 1u << 5);

    TOrdreCalendrierCours calendrier(0, {simple}, 9999);
    EXPECT_EQ(calendrier.Executer()->GetMessage(), QStringLiteral("TErreurArticleInexistant"));

    // Kind 1 with 0 on a simple course clears bit 0 of InfosCours; with 1 it is refused (6).
    TArticleCours a = Cours().Article(simple);
    a.InfosCours = 1;
    ASSERT_FALSE(Cours().ModifierArticle(simple, a));
    TOrdreEnumCours zero(0, {simple}, 1, 0);
    EXPECT_FALSE(zero.Executer());
    EXPECT_TRUE(zero.Refus.empty());
    EXPECT_EQ(Cours().Article(simple).InfosCours & 1, 0);
    TOrdreEnumCours un(0, {simple}, 1, 1);
    EXPECT_FALSE(un.Executer());
    EXPECT_EQ(TEmploiDuTemps::MasqueDesRefus(un.Refus), 1u << 6);
    TOrdreEnumCours tali(0, {pere}, 0, 2);
    EXPECT_FALSE(tali.Executer());
    EXPECT_EQ(Cours().Article(fils).StatusExportTaliSen, 2);
}

TEST_F(ChampsCours, LAncrageSeLibereSeulementAvecPeuDeDispositions) {
    auto moteur = std::make_shared<MoteurDispositions>();
    DefinirMoteurPlacement(moteur);
    const std::uint32_t pere = CreerCoursAcces(TypeParenteCours::CoursPere);
    const std::uint32_t simple = CreerCoursAcces();
    moteur->Dispositions = 12;
    TOrdreAncrageCoursPere liberer(0, {pere, simple}, false);
    EXPECT_FALSE(liberer.Executer());
    EXPECT_TRUE(Cours().Article(pere).CoursFilsVolatiles);
    EXPECT_EQ(TEmploiDuTemps::MasqueDesRefus(liberer.Refus), 1u << 6);
    TOrdreAncrageCoursPere ancrer(0, {pere}, true);
    EXPECT_FALSE(ancrer.Executer());
    EXPECT_FALSE(Cours().Article(pere).CoursFilsVolatiles);
    moteur->Dispositions = 121;
    TOrdreAncrageCoursPere trop(0, {pere}, false);
    EXPECT_FALSE(trop.Executer());
    EXPECT_FALSE(Cours().Article(pere).CoursFilsVolatiles);
    EXPECT_EQ(TEmploiDuTemps::MasqueDesRefus(trop.Refus), 1u << 28);
}

TEST_F(ChampsCours, LesRequetesPortentLesIdentsEtLeTempsAnnonceLesCours) {
    const std::uint32_t cours = CreerCoursAcces();
    TOrdreModifierCoursSurDomaineID ordre(0, {cours}, Semaines(1, 26), 0, site2);
    TBinaryFormatter ecriture;
    ordre.EcrireRequete(ecriture);
    QByteArray octets = static_cast<QBuffer*>(ecriture.GetFlux())->data();
    // Slot, count and one Ident, weeks, Genre, the site's Ident.
    ASSERT_EQ(octets.size(), 4 + 4 + 4 + 8 + 4 + 4);
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter lecture(EEncodage::Windows1252, false, &tampon);
    TOrdreModifierCoursSurDomaineID relu(0, {}, TDomaine{}, 0, 0);
    relu.LireRequete(lecture);
    EXPECT_EQ(relu.Cours, std::vector<std::uint32_t>{cours});
    EXPECT_EQ(relu.Genre, 0);
    EXPECT_EQ(relu.Valeur, site2);
    EXPECT_EQ(Mot(relu.Domaine), Mot(Semaines(1, 26)));

    // Through the timetable object of the slot.
    EXPECT_TRUE(ExecuterOrdreCoursParEmploiDuTemps(TEmploiDuTemps::DeBase(0), relu, relu.Cours));
    EXPECT_EQ(Cours().Article(cours).Site, site2);
}

} // namespace cas_OrdresChampsCoursTest

namespace cas_OrdresChampsCoursTest {

TEST_F(ChampsCours, UnPereSepareEmmeneChaqueFilsAvecLaMoitieQuiPorteSesSemaines) {
    const std::uint32_t pere = CreerCoursAcces(TypeParenteCours::CoursPere);
    const std::uint32_t annuel = CreerCoursAcces(TypeParenteCours::CoursFils, pere);
    const std::uint32_t second = CreerCoursAcces(TypeParenteCours::CoursFils, pere);
    TArticleCours s = Cours().Article(second);
    s.DomainePotentiel = Semaines(27, 52);
    ASSERT_FALSE(Cours().ModifierArticle(second, s));
    const std::uint32_t identifiant = Cours().Article(pere).IdentifiantCours;

    TOrdreModifierCoursSurDomaineID ordre(0, {pere}, Semaines(1, 26), 0, site1);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_TRUE(ordre.Refus.empty());
    std::uint32_t copie = 0;
    for (const std::uint32_t n : CoursDIdentifiant(identifiant))
        if (n != pere) copie = n;
    ASSERT_NE(copie, 0u);
    // The first half: the parent and its yearly child, with the new site.
    EXPECT_EQ(CoursFilsSelonLiens(Base(), pere), std::vector<std::uint32_t>{annuel});
    EXPECT_EQ(Cours().Article(annuel).Site, site1);
    EXPECT_EQ(Mot(Cours().Article(annuel).DomainePotentiel), Mot(Semaines(1, 26)));
    EXPECT_FALSE(Cours().CoursExiste(second));
    // The second half: a copy of each child, under the copy of the parent, with the old site.
    const std::vector<std::uint32_t> filsCopie = CoursFilsSelonLiens(Base(), copie);
    ASSERT_EQ(filsCopie.size(), 2u);
    for (const std::uint32_t f : filsCopie) {
        EXPECT_EQ(Cours().Article(f).Site, 0u);
        EXPECT_EQ(Mot(Cours().Article(f).DomainePotentiel), Mot(Semaines(27, 52)));
        EXPECT_EQ(Cours().Article(f).Parente, TypeParenteCours::CoursFils);
    }
}

} // namespace cas_OrdresChampsCoursTest

namespace cas_OrdresChampsCoursTest {

TEST_F(ChampsCours, UneSeparationRefuseeNeLaissePasLeChangementAtteindreToutesLesSemaines) {
    const std::uint32_t cours = CreerCoursAcces();
    Lier(cours, Prof, martin);
    // The teacher's record is gone behind the relation's back: its copy for the other half is refused.
    ASSERT_FALSE(ProfesseursBaseCourante()->SupprimerArticle(martin));
    const std::uint32_t nombre = Cours().Nombre();
    TOrdreModifierCoursSurDomaineID ordre(0, {cours}, Semaines(1, 26), 0, site1);
    EXPECT_TRUE(EstEchec(ordre.Executer()));
    EXPECT_EQ(Cours().Nombre(), nombre);
    EXPECT_EQ(Cours().Article(cours).Site, 0u);
    EXPECT_EQ(Mot(Cours().Article(cours).DomainePotentiel), MotMasqueDomaine);
}

TEST_F(ChampsCours, LesAnnulationsDesSemainesCopieesPassentALaCopie) {
    const std::uint32_t cours = CreerCoursAcces();
    const std::uint32_t identifiant = Cours().Article(cours).IdentifiantCours;
    ASSERT_EQ(TOrdreCreerAnnulationCours(0, DomaineDeMot(Mot(Semaines(3, 3)) | Mot(Semaines(30, 31))),
                                         CauseAnnulationManuelle, cours)
                  .Executer(),
              nullptr);
    TOrdreModifierCoursSurDomaineID ordre(0, {cours}, Semaines(1, 26), 0, site1);
    EXPECT_FALSE(ordre.Executer());
    std::uint32_t copie = 0;
    for (const std::uint32_t n : CoursDIdentifiant(identifiant))
        if (n != cours) copie = n;
    ASSERT_NE(copie, 0u);
    TNetAnnulationCours& annulations = *TableAnnulationCours(Base());
    const auto annulees = [&](std::uint32_t c) {
        const std::uint32_t n = annulations.NumeroAnnulation(c, CauseAnnulationManuelle);
        return n == 0 ? 0 : Mot(annulations.Article(n).DomaineAnnulation);
    };
    EXPECT_EQ(annulees(cours), Mot(Semaines(3, 3)));
    EXPECT_EQ(annulees(copie), Mot(Semaines(30, 31)));
}

} // namespace cas_OrdresChampsCoursTest
