// Applying a resource substitution through the timetable object with the program's placement engine, on
// a small school (five days of ten places, weeks A odd and B even): the course comes back at its place
// with the substitute room on the weeks asked, an existing relation with the substitute is widened, a
// replacement equal to the room changes nothing, a course with different rooms on weeks A and B becomes
// an A course and a B course, and a substitution that cannot be applied (the substitute taken at that
// place, a room that does not exist) leaves every course and relation as it was, the failure answered.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/WinCousi.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/ApplicationSubstitution.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/MoteurPlacement.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace cas_ApplicationSubstitutionTest {

using namespace testcoursressources;

TDomaine SemainesParite(int reste) {
    TDomaine d{};
    for (int s = 1; s <= 52; ++s)
        if (s % 2 == reste) TDomaine::Inclure(d, s);
    return d;
}

// What must stay unchanged when an application fails: every course's place and weeks, every relation.
struct TEtatCours {
    std::uint32_t Place;
    TypeEtatCours Etat;
    TypePeriodeCours Periode;
    std::uint64_t DomaineCours, DomainePotentiel;
    bool operator==(const TEtatCours&) const = default;
};
struct TEtatRelation {
    std::uint32_t Cours;
    TypeGenreRessource Genre;
    std::uint32_t Ressource;
    std::uint64_t Semaines;
    bool operator==(const TEtatRelation&) const = default;
};

class ApplicationSubstitution : public EcoleCoursRessources {
protected:
    std::uint32_t salle2 = 0, salle3 = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.JoursParSemaine = 5;
        infos.PlacesParJour = 10;
        infos.PlacesParSemaine = 50;
        infos.DomainesFrequences = {MasqueDomaine, SemainesParite(1), SemainesParite(0)};
        ModeCalcul() = 0;
        salle2 = CreerSalle(QStringLiteral("B13"));
        salle3 = CreerSalle(QStringLiteral("B14"));
    }
    // Periods of `longueur` weeks: changes are widened to them (a base with only the whole year widens
    // every change to the year).
    void CreerPeriodes(int longueur) {
        for (int w = 1; w <= 52; w += longueur) {
            TArticlePeriode p{};
            p.Libelle = QStringLiteral("P%1").arg(w);
            p.DomainePeriode = Semaines(w, std::min(52, w + longueur - 1));
            std::uint32_t n = 0;
            EXPECT_FALSE(TablePeriode(Base())->CreerArticle(p, n));
        }
    }

    std::uint32_t CreerSalle(const QString& nom) {
        TOrdreCreerSalle creation(*TableSalle(Base()), nom, ModeFaire);
        EXPECT_EQ(creation.Executer(), nullptr);
        return creation.GetArticleCree();
    }
    // A course of martin (or another teacher) in the room, placed at `place` on every week.
    std::uint32_t CoursPlace(std::uint32_t place, std::uint32_t salleDuCours, std::uint32_t prof = 0,
                             TypePeriodeCours periode = TypePeriodeCours::SemaineAB) {
        if (TablePeriode(Base())->NombreDePeriodes() == 1) CreerPeriodes(1);
        const std::uint32_t c = CreerCours();
        TArticleCours a = Cours().Article(c);
        a.Place = NONPLACE(0);
        a.Etat = TypeEtatCours::APoser;
        a.DomaineCours = {};
        a.Periode = TypePeriodeCours::SemaineAB;
        EXPECT_FALSE(Cours().ModifierArticle(c, a));
        Lier(c, Prof, prof != 0 ? prof : martin);
        Lier(c, Sal, salleDuCours);
        TypeRefusPlacement refus;
        TEmploiDuTemps::DeBase(0).PlacerCours(c, place, periode, 0, MasqueDomaine, 0, refus);
        EXPECT_FALSE(EstRefusPlacement(refus) || refus.EchecOrdre);
        EXPECT_TRUE(EtatCoursPlace(Cours().Article(c).Etat));
        return c;
    }
    std::uint32_t RelationSalle(std::uint32_t cours, std::uint32_t s) {
        return Relations().NumeroRelationCoursRessource(cours, Sal, s);
    }
    std::uint64_t SemainesSalle(std::uint32_t cours, std::uint32_t s) {
        const std::uint32_t r = RelationSalle(cours, s);
        return r != 0 ? MotDomaine(Relations().DomaineDeRelation(r)) & MotMasqueDomaine : 0;
    }
    int NombreRelationsSalle(std::uint32_t cours, std::uint32_t s) {
        int n = 0;
        Relations().ParcourirRelationsDeCours(cours,
                                              [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                                                  n += r.GenreRessource == Sal && r.Composante == s ? 1 : 0;
                                                  return false;
                                              });
        return n;
    }
    std::uint32_t Appliquer(const std::shared_ptr<TSubstitutionRessources>& s) {
        return AppliquerSubstitutionRessources(TEmploiDuTemps::DeBase(0), s);
    }
    std::map<std::uint32_t, TEtatCours> EtatDesCours() {
        std::map<std::uint32_t, TEtatCours> r;
        for (std::uint32_t n = 1; n <= Cours().Handle()->XiNombre() * 2 + 16; ++n) {
            TArticleCours a{};
            if (Cours().LireArticle(n, a))
                r[n] = {a.Place, a.Etat, a.Periode, MotDomaine(a.DomaineCours) & MotMasqueDomaine,
                        MotDomaine(a.DomainePotentiel) & MotMasqueDomaine};
        }
        return r;
    }
    std::map<std::uint32_t, TEtatRelation> EtatDesRelations() {
        std::map<std::uint32_t, TEtatRelation> r;
        for (std::uint32_t n = 1; n <= Relations().Handle()->XiNombre() * 2 + 16; ++n) {
            TArticleRelationCoursRessource a{};
            if (Relations().LireArticle(n, a))
                r[n] = {a.Cours, a.GenreRessource, a.Composante,
                        MotDomaine(a.DomaineRelation) & MotMasqueDomaine};
        }
        return r;
    }
    // The placed courses of the room at a place, week by week: each week at most one.
    int DoublesReservationsSalle(std::uint32_t s, std::uint32_t place) {
        std::map<int, int> parSemaine;
        for (const auto& [n, c] : EtatDesCours()) {
            if (!EtatCoursPlace(c.Etat) || c.Place != place) continue;
            const std::uint64_t semaines = c.DomaineCours & SemainesSalle(n, s);
            for (int w = 1; w <= 52; ++w)
                if ((semaines >> w & 1u) != 0) ++parSemaine[w];
        }
        int doubles = 0;
        for (const auto& [w, nombre] : parSemaine)
            doubles += nombre > 1 ? 1 : 0;
        return doubles;
    }
};

TEST_F(ApplicationSubstitution, LeCoursRevientASaPlaceAvecLaSalleDeSubstitution) {
    // An imposed course is locked again once back.
    const std::uint32_t c = CoursPlace(12, salle);
    TArticleCours impose = Cours().Article(c);
    impose.Etat = TypeEtatCours::Impose;
    EXPECT_FALSE(Cours().ModifierArticle(c, impose));
    const std::uint32_t relation = RelationSalle(c, salle);
    auto s = std::make_shared<TSubstitutionRessources>(0, MasqueDomaine);
    s->AjouterSubstitution(relation, Semaines(3, 10), salle2);
    EXPECT_EQ(Appliquer(s), 0u);
    const TArticleCours a = Cours().Article(c);
    EXPECT_EQ(a.Place, 12u);
    EXPECT_EQ(a.Etat, TypeEtatCours::Impose);
    EXPECT_EQ(MotDomaine(a.DomaineCours) & MotMasqueDomaine, MotMasqueDomaine);
    EXPECT_EQ(SemainesSalle(c, salle2), MotDomaine(Semaines(3, 10)));
    EXPECT_EQ(SemainesSalle(c, salle), MotMasqueDomaine & ~MotDomaine(Semaines(3, 10)));
    EXPECT_EQ(NombreRelationsSalle(c, salle2), 1);
}

TEST_F(ApplicationSubstitution, UnCoursPlaceSurUnePartieDeSesSemainesNEnGagnePasDAutres) {
    // Placed on weeks 1 to 26 only; the substitution reaches weeks 20 to 30: it comes back on 1 to 26.
    const std::uint32_t c = CoursPlace(12, salle);
    TArticleCours a = Cours().Article(c);
    a.DomaineCours = Semaines(1, 26);
    EXPECT_FALSE(Cours().ModifierArticle(c, a));
    auto s = std::make_shared<TSubstitutionRessources>(0, MasqueDomaine);
    s->AjouterSubstitution(RelationSalle(c, salle), Semaines(20, 30), salle2);
    EXPECT_EQ(Appliquer(s), 0u);
    std::uint64_t places = 0;
    for (const auto& [n, e] : EtatDesCours())
        if (EtatCoursPlace(e.Etat)) places |= e.DomaineCours;
    EXPECT_EQ(places, MotDomaine(Semaines(1, 26)));
}

TEST_F(ApplicationSubstitution, RemplacementsSansEffetOuRelationElargie) {
    // A replacement equal to the room itself: nothing changes. A course that already has the
    // substitute on other weeks: that relation is widened, no second one is made.
    const std::uint32_t c = CoursPlace(5, salle);
    const std::uint32_t relation = RelationSalle(c, salle);
    const auto avant = EtatDesRelations();
    auto memeSalle = std::make_shared<TSubstitutionRessources>(0, MasqueDomaine);
    memeSalle->AjouterSubstitution(relation, Semaines(1, 52), salle);
    EXPECT_EQ(Appliquer(memeSalle), 0u);
    EXPECT_EQ(EtatDesRelations(), avant);

    TArticleRelationCoursRessource r = Relations().Article(relation);
    r.DomaineRelation = Semaines(1, 40);
    EXPECT_FALSE(Relations().ModifierArticle(relation, r));
    Lier(c, Sal, salle2, Semaines(41, 52));
    auto s = std::make_shared<TSubstitutionRessources>(0, MasqueDomaine);
    s->AjouterSubstitution(relation, Semaines(31, 40), salle2);
    EXPECT_EQ(Appliquer(s), 0u);
    EXPECT_EQ(NombreRelationsSalle(c, salle2), 1);
    EXPECT_EQ(SemainesSalle(c, salle2), MotDomaine(Semaines(31, 52)));
    EXPECT_EQ(SemainesSalle(c, salle), MotDomaine(Semaines(1, 30)));
    EXPECT_EQ(Cours().Article(c).Place, 5u);
}

TEST_F(ApplicationSubstitution, DesSallesDifferentesEnSemainesAEtBSeparentLeCours) {
    // Half-year periods hold weeks A and B: the course becomes A courses with B13 and B courses with B14.
    CreerPeriodes(26);
    const std::uint32_t c = CoursPlace(20, salle);
    const std::uint32_t relation = RelationSalle(c, salle);
    const std::size_t nombreAvant = EtatDesCours().size();
    auto s = std::make_shared<TSubstitutionRessources>(0, MasqueDomaine);
    s->AjouterSubstitution(relation, SemainesParite(1), salle2);
    s->AjouterSubstitution(relation, SemainesParite(0), salle3);
    EXPECT_EQ(Appliquer(s), 0u);
    const auto apres = EtatDesCours();
    // The pieces alike after the split of each half-year are merged back: the A pieces share their
    // identifier, each B copy has its own.
    EXPECT_GE(apres.size(), nombreAvant + 1);
    std::map<std::uint32_t, std::uint64_t> semainesParSalle;
    for (const auto& [n, e] : apres) {
        if (SemainesSalle(n, salle2) == 0 && SemainesSalle(n, salle3) == 0) continue;
        EXPECT_EQ(e.Place, 20u);
        EXPECT_TRUE(EtatCoursPlace(e.Etat));
        EXPECT_EQ(SemainesSalle(n, salle), 0u);
        const std::uint32_t sa = SemainesSalle(n, salle2) != 0 ? salle2 : salle3;
        EXPECT_EQ(SemainesSalle(n, sa == salle2 ? salle3 : salle2), 0u) << "a course with both rooms";
        semainesParSalle[sa] |= e.DomaineCours;
    }
    EXPECT_EQ(semainesParSalle[salle2], MotDomaine(SemainesParite(1)));
    EXPECT_EQ(semainesParSalle[salle3], MotDomaine(SemainesParite(0)));
}

TEST_F(ApplicationSubstitution, AvecDesPeriodesDUneSemaineChaqueSemainePrendSaSalle) {
    // A period holds weeks of one parity only: no split, the course keeps both rooms, each on its weeks.
    const std::uint32_t c = CoursPlace(20, salle);
    const std::size_t nombreAvant = EtatDesCours().size();
    auto s = std::make_shared<TSubstitutionRessources>(0, MasqueDomaine);
    s->AjouterSubstitution(RelationSalle(c, salle), SemainesParite(1), salle2);
    s->AjouterSubstitution(RelationSalle(c, salle), SemainesParite(0), salle3);
    EXPECT_EQ(Appliquer(s), 0u);
    EXPECT_EQ(EtatDesCours().size(), nombreAvant);
    EXPECT_EQ(Cours().Article(c).Place, 20u);
    EXPECT_EQ(Cours().Article(c).Periode, TypePeriodeCours::SemaineAB);
    EXPECT_EQ(SemainesSalle(c, salle2), MotDomaine(SemainesParite(1)));
    EXPECT_EQ(SemainesSalle(c, salle3), MotDomaine(SemainesParite(0)));
    EXPECT_EQ(SemainesSalle(c, salle), 0u);
}

TEST_F(ApplicationSubstitution, LaSalleDUnCoursFilsChangeEtLaFamilleRevientASaPlace) {
    CreerPeriodes(1);
    // A parent of two places at place 12, martin's child with B12, durand's child with B13.
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    TArticleCours a = Cours().Article(pere);
    a.Place = NONPLACE(0);
    a.Etat = TypeEtatCours::APoser;
    a.DomaineCours = {};
    a.ChoixSemaine = 3;
    EXPECT_FALSE(Cours().ModifierArticle(pere, a));
    std::vector<std::uint32_t> fils;
    for (const auto& [prof, s] : {std::pair{martin, salle}, std::pair{durand, salle2}}) {
        const std::uint32_t f =
            CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        EXPECT_TRUE(CreerRelationCours(pere, f));
        TArticleCours af = Cours().Article(f);
        af.Place = 0;
        af.ChoixSemaine = 3;
        EXPECT_FALSE(Cours().ModifierArticle(f, af));
        Lier(f, Prof, prof);
        Lier(f, Sal, s);
        Lier(pere, Prof, prof);
        Lier(pere, Sal, s);
        fils.push_back(f);
    }
    TypeRefusPlacement refus;
    TEmploiDuTemps::DeBase(0).PlacerCours(pere, 12, TypePeriodeCours::SemaineAB, 0, MasqueDomaine, 0, refus);
    ASSERT_FALSE(EstRefusPlacement(refus) || refus.EchecOrdre);
    auto s = std::make_shared<TSubstitutionRessources>(0, MasqueDomaine);
    s->AjouterSubstitution(RelationSalle(fils[0], salle), Semaines(3, 10), salle3);
    EXPECT_EQ(Appliquer(s), 0u);
    // Every parent is back at place 12; together they cover the year; martin's child has B14 on weeks
    // 3 to 10 and B12 on the others.
    std::uint64_t semainesPeres = 0, semainesB14 = 0, semainesB12 = 0;
    for (const auto& [n, e] : EtatDesCours()) {
        const TArticleCours c = Cours().Article(n);
        if (c.Parente == TypeParenteCours::CoursPere) {
            EXPECT_EQ(e.Place, 12u);
            EXPECT_TRUE(EtatCoursPlace(e.Etat));
            semainesPeres |= e.DomaineCours;
        } else if (c.Parente == TypeParenteCours::CoursFils &&
                   Relations().NumeroRelationCoursRessource(n, Prof, martin) != 0) {
            semainesB14 |= SemainesSalle(n, salle3);
            semainesB12 |= SemainesSalle(n, salle);
        }
    }
    EXPECT_EQ(semainesPeres, MotMasqueDomaine);
    EXPECT_EQ(semainesB14, MotDomaine(Semaines(3, 10)));
    EXPECT_EQ(semainesB12, MotMasqueDomaine & ~MotDomaine(Semaines(3, 10)));
}

TEST_F(ApplicationSubstitution, LesSallesSeRealignentSurLaQuinzaine) {
    CreerPeriodes(1);
    const std::uint64_t A = MotDomaine(SemainesParite(1)), B = MotDomaine(SemainesParite(0));
    struct Cas {
        const char* nom;
        TypePeriodeCours periode;
        std::uint8_t enregistree;
        std::uint64_t semainesSalle1, semainesSalle2; // before
        std::uint64_t attendu1, attendu2;             // after, 0: deleted
    };
    const std::vector<Cas> cas = {
        // Placed on weeks A: a room of weeks B only goes, a room of weeks A takes the weeks B too.
        {"fortnight on A", TypePeriodeCours::SemaineQ, 0, A, B, MotMasqueDomaine, 0},
        {"fortnight on B", TypePeriodeCours::SemaineQ, 1, A, B, 0, MotMasqueDomaine},
        {"every week: nothing", TypePeriodeCours::SemaineAB, 0, A, B, A, B},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t cours = CreerCours();
        TArticleCours a = Cours().Article(cours);
        a.Periode = c.periode;
        EXPECT_FALSE(Cours().ModifierArticle(cours, a));
        Lier(cours, Sal, salle, DomaineDeMot(c.semainesSalle1));
        Lier(cours, Sal, salle2, DomaineDeMot(c.semainesSalle2));
        TSubstitutionRessources vide(0, MasqueDomaine);
        TApplicateurSubstitutionRessource applicateur(vide);
        EXPECT_TRUE(applicateur.RealignerSallesSurPeriode(cours, Sal, MasqueDomaine, c.enregistree));
        EXPECT_EQ(SemainesSalle(cours, salle), c.attendu1);
        EXPECT_EQ(SemainesSalle(cours, salle2), c.attendu2);
    }
}

TEST_F(ApplicationSubstitution, UneSubstitutionImpossibleLaisseToutCommeAvant) {
    // B13 is taken at place 12 by durand's course on every week: the course cannot come back with it.
    const std::uint32_t occupant = CoursPlace(12, salle2, durand);
    const std::uint32_t c = CoursPlace(12, salle);
    const std::uint32_t autre = CoursPlace(30, salle);
    const auto coursAvant = EtatDesCours();
    const auto relationsAvant = EtatDesRelations();
    auto s = std::make_shared<TSubstitutionRessources>(0, MasqueDomaine);
    s->AjouterSubstitution(RelationSalle(c, salle), Semaines(3, 10), salle2);
    s->AjouterSubstitution(RelationSalle(autre, salle), Semaines(3, 10), salle3);
    EXPECT_EQ(Appliquer(s), MasqueEchecOrdre);
    EXPECT_TRUE(std::dynamic_pointer_cast<TErreurEmploiDuTemps>(
                    TEmploiDuTemps::DeBase(0).DernierResultat()) != nullptr);
    EXPECT_EQ(EtatDesCours(), coursAvant);
    EXPECT_EQ(EtatDesRelations(), relationsAvant);
    EXPECT_TRUE(EtatCoursPlace(Cours().Article(occupant).Etat));
    EXPECT_EQ(DoublesReservationsSalle(salle2, 12), 0);
}

TEST_F(ApplicationSubstitution, UneSalleInexistanteEstUneErreurSansEcriture) {
    const std::uint32_t c = CoursPlace(7, salle);
    const auto coursAvant = EtatDesCours();
    const auto relationsAvant = EtatDesRelations();
    auto s = std::make_shared<TSubstitutionRessources>(0, MasqueDomaine);
    s->AjouterSubstitution(RelationSalle(c, salle), Semaines(3, 10), salle3 + 100);
    EXPECT_EQ(Appliquer(s), MasqueEchecOrdre);
    EXPECT_TRUE(std::dynamic_pointer_cast<TErreurArticleInexistant>(
                    TEmploiDuTemps::DeBase(0).DernierResultat()) != nullptr);
    EXPECT_EQ(EtatDesCours(), coursAvant);
    EXPECT_EQ(EtatDesRelations(), relationsAvant);
}

TEST_F(ApplicationSubstitution, LaRequeteSeRelitEnLaMemeSubstitution) {
    const std::uint32_t c = CoursPlace(7, salle);
    const std::uint32_t relation = RelationSalle(c, salle);
    auto s = std::make_shared<TSubstitutionRessources>(0, Semaines(1, 30));
    s->AjouterSubstitution(relation, Semaines(3, 4), salle2);
    s->AjouterSubstitution(relation, Semaines(9, 9), salle3);
    TOrdreAppliquerSubstitutionRessources ecrit(0, s);
    TBinaryFormatter sortie;
    ecrit.EcrireRequete(sortie);
    // Slot, window (8), count, then the relation's Ident and 52 Idents.
    QByteArray octets = static_cast<QBuffer*>(sortie.GetFlux())->data();
    EXPECT_EQ(octets.size(), 4 + 8 + 4 + 53 * 4);
    const auto relire = [](QByteArray donnees, TOrdreAppliquerSubstitutionRessources& ordre) {
        QBuffer tampon(&donnees);
        tampon.open(QIODevice::ReadOnly);
        TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
        ordre.LireRequete(f);
    };
    TOrdreAppliquerSubstitutionRessources lu(0, nullptr);
    relire(octets, lu);
    ASSERT_TRUE(lu.Substitution != nullptr);
    EXPECT_EQ(lu.Substitution->Domaine(), Semaines(1, 30));
    ASSERT_EQ(lu.Substitution->Vecteurs().size(), 1u);
    for (int w = 1; w <= 52; ++w)
        EXPECT_EQ(lu.Substitution->Vecteur(relation)->Valeur(w), s->Vecteur(relation)->Valeur(w)) << w;

    // A count larger than what the stream holds is refused before anything is made.
    QByteArray tronque = octets.left(4 + 8);
    const std::int32_t enorme = 1000000;
    tronque.append(reinterpret_cast<const char*>(&enorme), 4);
    TOrdreAppliquerSubstitutionRessources refuse(0, nullptr);
    EXPECT_THROW(relire(tronque, refuse), EErreurFlux);
}

} // namespace cas_ApplicationSubstitutionTest
