// A school base whose year starts on a Monday, with ten places a day on five open days, for the tests of
// the per-week timetable (cancellations, substitutes, absences).
#pragma once

#include "BaseCoursRessourcesTest.h"

#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresCreationCours.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDate>

namespace testparsemaine {

using namespace testcoursressources;

// 2 September 2024, a Monday; ten places a day, five open days.
inline const double Lundi = double(QDate(1899, 12, 30).daysTo(QDate(2024, 9, 2)));
inline constexpr std::uint32_t P = 10;

inline QString Texte(const TDomaine& d) {
    return TDomaine::EnTexte(d);
}

inline TDomaine Semaine(int w) {
    return Semaines(w, w);
}

class EcoleParSemaine : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& I = InfosBaseDeSlot(0);
        I.PremiereDate = Lundi;
        I.DerniereDate = Lundi + 7 * 40;
        I.PlacesParSequence = 1;
        I.SequencesParJour = P;
        I.JoursParSemaine = 5;
        CalculerDimensions(I);
        I.JoursOuvres = {1, 1, 1, 1, 1, 0, 0};
        I.DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
    }
    void TearDown() override {
        TEmploiDuTempsParSemaine::LibererEmploisDuTempsParSemaine();
        EcoleCoursRessources::TearDown();
    }

    static TEmploiDuTempsParSemaine& Edt() { return TEmploiDuTempsParSemaine::DeBase(0); }
    static TNetAnnulationCours& Annulations() { return *TableAnnulationCours(Base()); }
    static TNetRelationCoursSubstitut& Liens() { return *TableRelationCoursSubstitut(Base()); }
    static TNetAbsence& Absences() { return *TableAbsence(Base()); }

    // An ordinary course made by the course-creation order (placed unless etat says otherwise), its
    // resources by the relation order.
    std::uint32_t Cours_(std::uint32_t place, std::uint32_t duree, const TDomaine& semaines,
                         std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources,
                         TypeEtatCours etat = TypeEtatCours::Pose) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Place = EtatCoursPlace(etat) ? place : NONPLACE(0);
        a.Duree = duree;
        a.Etat = etat;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomainePotentiel = semaines;
        a.DomaineCours = EtatCoursPlace(etat) ? semaines : TDomaine{};
        TOrdreCreerCoursSurModele creation(0, a);
        EXPECT_EQ(creation.Executer(), nullptr);
        for (auto [genre, r] : ressources) {
            TArticleRelationCoursRessource rel;
            Relations().InitialiserRelationCoursRessource(rel);
            rel.Cours = creation.Cours;
            rel.GenreRessource = genre;
            rel.Composante = r;
            rel.DomaineRelation = semaines;
            TOrdreCreerRelationCoursRessourceSurModele lien(0, rel);
            EXPECT_EQ(lien.Executer(), nullptr);
        }
        return creation.Cours;
    }
    // The weeks of the course's cancellation for that cause, "aucune" when it has none.
    static QString Annulees(std::uint32_t cours, std::int32_t cause) {
        const std::uint32_t n = Annulations().NumeroAnnulation(cours, cause);
        return n == 0 ? QStringLiteral("aucune") : Texte(Annulations().Article(n).DomaineAnnulation);
    }
    // The year place of a grid place in week w.
    static std::uint32_t PlaceAn(int w, std::uint32_t grille) {
        return std::uint32_t(PlaceAbsolueCoursSemaine(w, grille, 0));
    }
};

} // namespace testparsemaine
