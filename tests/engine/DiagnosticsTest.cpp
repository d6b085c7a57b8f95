// Diagnostics of the course under test: what is recorded where, with its causes, what is read back,
// the legend of a cell, and the growth of the resource entries.
#include "engine/WinDiagnostic.h"
#include "model/semaines/SemainesPlaces.h"

#include <gtest/gtest.h>

namespace cas_DiagnosticsTest {

TypeDimensionsGrille GrilleDiagnosticsTest() {
    TypeDimensionsGrille g{};
    g.JoursParSemaine = 2;
    g.DernierJour = 1;
    g.PlacesParJour = 10;
    g.DernierePlaceJour = 9;
    g.PlacesParSemaine = 20;
    g.DernierePlaceSemaine = 19;
    return g;
}

TDomaine SemainesDiag(std::initializer_list<int> s) {
    TDomaine d{};
    for (const int w : s)
        TDomaine::Inclure(d, w);
    return d;
}

constexpr TypeDiagnostics Bit(int g) {
    return TypeDiagnostics(1) << g;
}

TEST(Diagnostics, MarquerRestreintAuxSemainesEtGardeDeuxCauses) {
    TDiagnostic d(20, SemainesDiag({1, 2, 3}));
    d.Marquer(SemainesDiag({1}), 4, DiagAucun, 0, 0);
    d.Marquer(SemainesDiag({7}), 4, DiagOccupe, 0, 0);
    EXPECT_EQ(d.DiagnosticsSurPlace(SemainesDiag({1, 2, 3, 7}), 4), 0u);
    d.Marquer(SemainesDiag({2, 7}), 4, DiagSuccessionMatiere, 5, 6);
    d.Marquer(SemainesDiag({2}), 4, DiagSuccessionMatiere, 5, 6);
    d.Marquer(SemainesDiag({2}), 4, DiagSuccessionMatiere, 8, 9);
    d.Marquer(SemainesDiag({2}), 4, DiagSuccessionMatiere, 10, 11);
    const TypeCausesDiagnostic c = d.CausesSurPlace(4)[DiagSuccessionMatiere];
    EXPECT_EQ(c.Cause1A, 5u);
    EXPECT_EQ(c.Cause2A, 6u);
    EXPECT_EQ(c.Cause1B, 8u);
    EXPECT_EQ(c.Cause2B, 9u);
    EXPECT_EQ(d.DiagnosticsSemaine(2, 4), Bit(DiagSuccessionMatiere));
    EXPECT_EQ(d.DiagnosticsSemaine(7, 4), 0u);
    // No half-board service hides the half-board maxima.
    d.Marquer(SemainesDiag({1}), 5, DiagDemiPensionPasDeService, 0, 0);
    d.Marquer(SemainesDiag({1}), 5, DiagDemiPensionMaximaDepasses, 0, 0);
    EXPECT_EQ(d.DiagnosticsSurPlace(SemainesDiag({1}), 5), Bit(DiagDemiPensionPasDeService));
    d.RemplacerPlace(SemainesDiag({3}), 4, Bit(DiagOccupe));
    EXPECT_EQ(d.DiagnosticsSurPlace(SemainesDiag({1, 2, 3}), 4), Bit(DiagOccupe));
    EXPECT_EQ(d.CausesSurPlace(4)[DiagSuccessionMatiere].Cause1A, 0u);
}

TEST(Diagnostics, InitialiserMarqueLaFinDeChaqueJourEtLesRessourcesSontCreeesALaDemande) {
    TDiagnostics diags(19, DomaineDeMot(MotMasqueDomaine));
    TContexteContraintes contexte(GrilleDiagnosticsTest());
    contexte.Duree = 3;
    diags.Initialiser(&contexte);
    const TDomaine toutes = DomaineDeMot(MotMasqueDomaine);
    for (const std::uint32_t p : {8u, 9u, 18u, 19u}) {
        EXPECT_EQ(diags.DiagnosticsElement(toutes, p, 0), Bit(DiagHorsGrille)) << p;
        EXPECT_EQ(diags.DiagnosticsElement(toutes, p, 2), Bit(DiagHorsGrille)) << p;
    }
    EXPECT_EQ(diags.DiagnosticsElement(toutes, 7, 0), 0u);
    contexte.Duree = 1;
    diags.Initialiser(&contexte);
    EXPECT_EQ(diags.DiagnosticsElement(toutes, 9, 0), 0u);

    // A resource never marked reads empty and gets no entry.
    EXPECT_EQ(diags.DiagnosticsDeRessource(TypeGenreRessource::Salle, 4, toutes, 3), 0u);
    EXPECT_EQ(diags.NombreRessources(), 0);
    contexte.GenreRessource = std::uint32_t(TypeGenreRessource::Salle);
    contexte.Ressource = 4;
    diags.MarquerSemaine(5, 3, DiagOccupe, true);
    contexte.GenreRessource = std::uint32_t(TypeGenreRessource::Professeur);
    diags.MarquerSemaine(5, 3, DiagIndisponibiliteDureRessource, true);
    diags.MarquerSemaine(5, 3, DiagPeriodeCloturee, false);
    EXPECT_EQ(diags.DiagnosticsElement(toutes, 3, 0),
              Bit(DiagOccupe) | Bit(DiagIndisponibiliteDureRessource) | Bit(DiagPeriodeCloturee));
    EXPECT_EQ(diags.DiagnosticsElement(toutes, 3, 2), Bit(DiagPeriodeCloturee));
    // Kind and resource together tell the entries apart.
    EXPECT_EQ(diags.DiagnosticsDeRessource(TypeGenreRessource::Salle, 4, toutes, 3), Bit(DiagOccupe));
    EXPECT_EQ(diags.DiagnosticsDeRessource(TypeGenreRessource::Professeur, 4, toutes, 3),
              Bit(DiagIndisponibiliteDureRessource));
    EXPECT_EQ(diags.DiagnosticsDesSalles(toutes, 3), Bit(DiagOccupe));
    EXPECT_EQ(diags.DiagnosticsDesAutresRessources(toutes, 3), Bit(DiagIndisponibiliteDureRessource));
    TDiagnosticsUnePlace une;
    une.Initialiser(diags, toutes, 3);
    EXPECT_EQ(une.Nombre(), 5);
    EXPECT_EQ(une.DiagnosticsDeRessource(TypeGenreRessource::Salle, 4), Bit(DiagOccupe));

    // The table grows by blocks of ten: 28 resources (entries 3 to 30) fill 31 entries, the next one
    // makes it 41.
    for (std::uint32_t r = 10; r < 36; ++r)
        diags.DiagnosticDeRessource(TypeGenreRessource::Classe, r, true);
    EXPECT_EQ(diags.NombreRessources(), 28);
    EXPECT_EQ(diags.TailleTable(), 31u);
    diags.DiagnosticDeRessource(TypeGenreRessource::Classe, 99, true);
    EXPECT_EQ(diags.TailleTable(), 41u);
    diags.Initialiser(&contexte);
    EXPECT_EQ(diags.TailleTable(), 11u);
    EXPECT_EQ(diags.NombreRessources(), 0);

    // In fixed-place mode only the context's place is written.
    contexte.Modes = ModeContextePlaceFixe;
    contexte.Place = 6;
    diags.MarquerSemaine(5, 3, DiagOccupe, false);
    diags.MarquerSemaine(5, 6, DiagOccupe, false);
    EXPECT_EQ(diags.DiagnosticsElement(toutes, 3, 0), 0u);
    EXPECT_EQ(diags.DiagnosticsElement(toutes, 6, 0), Bit(DiagOccupe));
}

TEST(Diagnostics, LaLegendeDUneCase) {
    TDiagnostics diags(19, DomaineDeMot(MotMasqueDomaine));
    TContexteContraintes contexte(GrilleDiagnosticsTest());
    contexte.Duree = 2;
    diags.Initialiser(&contexte);
    const TDomaine d = SemainesDiag({4});
    const TypeDiagnostics deux = Bit(DiagOccupe) | Bit(DiagIndisponibiliteCours);
    // Place 3 is covered by starts 3 and 2: both occupied -> occupied; nothing unavailable.
    diags.MarquerSemaine(4, 3, DiagOccupe, false);
    diags.MarquerSemaine(4, 2, DiagOccupe, false);
    EXPECT_EQ(diags.DiagnosticsLegende(d, 3), Bit(DiagOccupe));
    // Start 5 free: place 5 reads neither.
    EXPECT_EQ(diags.DiagnosticsLegende(d, 5), 0u);
    // Both starts unavailable.
    diags.MarquerSemaine(4, 12, DiagIndisponibiliteCours, false);
    diags.MarquerSemaine(4, 11, DiagVoeuCours, false);
    EXPECT_EQ(diags.DiagnosticsLegende(d, 12), 0u); // a wish is not an unavailability
    diags.MarquerSemaine(4, 11, DiagPeriodeCloturee, false);
    EXPECT_EQ(diags.DiagnosticsLegende(d, 12), 0u);
    diags.MarquerSemaine(4, 11, DiagChoixSemaineCours, false);
    EXPECT_EQ(diags.DiagnosticsLegende(d, 12), Bit(DiagIndisponibiliteCours));
    EXPECT_EQ(TDiagnostics(19, d).DiagnosticsLegende(d, 0), deux); // no context
}

TEST(Diagnostics, AnciensGenres) {
    const std::pair<std::uint8_t, TypeDiagnostic> cas[] = {{1, DiagVoeuCours},
                                                           {4, DiagMaximumHoraireRessourceJourneeAB},
                                                           {5, DiagPlageHoraireGarantie},
                                                           {9, DiagRecreation},
                                                           {21, DiagOccupeCoursPrioritaire},
                                                           {24, DiagOccupe},
                                                           {29, DiagHorsGrille},
                                                           {30, DiagAucun},
                                                           {0x80 | 11, DiagIndisponibiliteSoupleClasse}};
    for (const auto& [ancien, nouveau] : cas)
        EXPECT_EQ(DiagnosticDAncienGenre(ancien), nouveau) << int(ancien);
}

TEST(Diagnostics, UneEntreeDeRessourceReprisePourUnAutreCoursRepartVide) {
    TDiagnostics diags(19, DomaineDeMot(MotMasqueDomaine));
    TContexteContraintes contexte(GrilleDiagnosticsTest());
    contexte.Duree = 1;
    contexte.GenreRessource = std::uint32_t(TypeGenreRessource::Professeur);
    contexte.Ressource = 5;
    diags.Initialiser(&contexte);
    diags.MarquerDomaine(SemainesDiag({1}), 4, DiagOccupe, true, 9);
    EXPECT_EQ(diags.DiagnosticsDeRessource(TypeGenreRessource::Professeur, 5, SemainesDiag({1}), 4),
              Bit(DiagOccupe));
    // The next course under test: the entry's storage serves another resource, emptied.
    diags.Initialiser(&contexte);
    EXPECT_EQ(diags.NombreRessources(), 0);
    contexte.Ressource = 6;
    diags.MarquerDomaine(SemainesDiag({2}), 7, DiagPicOccupation, true);
    EXPECT_EQ(diags.NombreRessources(), 1);
    EXPECT_EQ(diags.DiagnosticsDeRessource(TypeGenreRessource::Professeur, 6, SemainesDiag({1}), 4), 0u);
    EXPECT_EQ(diags.DiagnosticsDeRessource(TypeGenreRessource::Professeur, 6, SemainesDiag({2}), 7),
              Bit(DiagPicOccupation));
    EXPECT_EQ(diags.DiagnosticsDeRessource(TypeGenreRessource::Professeur, 5, SemainesDiag({1}), 4), 0u);
}

} // namespace cas_DiagnosticsTest
