#include "model/absences/InstallationAbsences.h"

#include "database/FusionBase.h"
#include "model/absences/FusionAbsences.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "database/NumerosDePlage.h"
#include "model/ecole/WinProfesseur.h"
#include "model/absences/PlacesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/calendrier/WinJourFerie.h"
#include "database/BasesOuvertes.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/absences/WinRelationAbsenceProf.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinRessource.h"

namespace {

template <class T> void EnregistrerCreationAbsences(const char* nom) {
    EnregistrerCreationTable(QString::fromLatin1(nom), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(T::CreerTable(t, v, slot));
    });
}

} // namespace

void EnregistrerAbsences() {
    EnregistrerCreationAbsences<TNetMotifAbsence>("MOTIFABSENCE");
    EnregistrerCreationAbsences<TNetAbsence>("ABSENCE");
    EnregistrerCreationAbsences<TNetRelationAbsenceProf>("RELATIONABSENCEPROF");
    // Reasons are merged by label; the relations by their pair once both ends are translated.
    DefinirReglesFusion(QStringLiteral("MOTIFABSENCE"), TDeclarationReglesFusion().IndexIdentite(2).Construire());
    DefinirReglesFusion(QStringLiteral("RELATIONABSENCEPROF"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    // Absences move to the destination's calendar and grid (FusionAbsences.h).
    EnregistrerFusionAbsences();

    // A deleted absence's teachers; a deleted teacher's relations.
    using RR = TArticleRelationAbsenceProf;
    const auto reglesRelations = [](TNetTableEntite<RR>&) { return ReglesOrdresRelationAbsenceProf(); };
    EnregistrerRegleDependants(QStringLiteral("ABSENCE"),
                               RegleChampReference<RR>(QStringLiteral("RELATIONABSENCEPROF"), &RR::Absence,
                                                       reglesRelations, EActionDependants::Supprimer));
    EnregistrerRegleDependants(QStringLiteral("PROFESSEUR"),
                               RegleChampReference<RR>(QStringLiteral("RELATIONABSENCEPROF"), &RR::Professeur,
                                                       reglesRelations, EActionDependants::Supprimer));
    // A deleted resource's absences, of whatever kind; a deleted reason's absences.
    for (std::uint8_t g = 0; g <= std::uint8_t(TypeGenreRessource::Salle); ++g) {
        const auto genre = TypeGenreRessource(g);
        EnregistrerRegleDependants(
            NomTableDeGenreRessource(genre),
            RegleDependants(
                QStringLiteral("ABSENCE.") + QString::number(g), EActionDependants::Supprimer, 0,
                [genre](const TSuppressionReferencee& s) {
                    TNetAbsence* t = TableAbsence(s.Base);
                    return t != nullptr ? t->ListerAbsencesDeRessource(genre, s.Numero) : std::vector<std::uint32_t>{};
                },
                [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                    TNetAbsence* t = TableAbsence(s.Base);
                    return t != nullptr ? t->Ordres().SupprimerTableau(&numeros, s.Mode)->Executer() : IResultat{};
                }));
    }
    using RA = TArticleAbsence;
    EnregistrerRegleDependants(QStringLiteral("MOTIFABSENCE"),
                               RegleChampReference<RA>(QStringLiteral("ABSENCE"), &RA::Motif,
                                                       [](TNetTableEntite<RA>&) { return ReglesOrdresAbsence(); },
                                                       EActionDependants::Supprimer));
    // The absent resource is named by kind and number: the orphan checks read it here.
    EnregistrerLecteurReferences(QStringLiteral("ABSENCE"), [](INetBaseTables&, const void* article) {
        const auto& a = *static_cast<const RA*>(article);
        return std::vector<TReferenceLue>{
            {QStringLiteral("Ressource"), NomTableDeGenreRessource(a.Genre), a.Ressource}};
    });
    // The cancellations caused by an absence read its weeks and its resource here.
    ServicesAbsencesAnnulation().SemainesAbsence = [](INetBaseTables& base, std::uint32_t absence) {
        TDomaine semaines{};
        TNetAbsence* t = TableAbsence(base);
        TArticleAbsence a{};
        if (t == nullptr || !t->LireAbsence(absence, a)) return semaines;
        const std::uint32_t parSemaine = 7 * t->PlacesParJour();
        if (parSemaine == 0) return semaines;
        // Absolute places count whole weeks from the first day of the school year, weeks from 1.
        for (std::uint32_t s = a.PlaceDebut / parSemaine + 1; s <= a.PlaceFin / parSemaine + 1 && s <= 52; ++s)
            TDomaine::Inclure(semaines, int(s));
        return semaines;
    };
    ServicesAbsencesAnnulation().RessourceAbsence = [](INetBaseTables& base, std::uint32_t absence,
                                                       TypeGenreRessource& genre, std::uint32_t& ressource) {
        TNetAbsence* t = TableAbsence(base);
        TArticleAbsence a{};
        if (t == nullptr || !t->LireAbsence(absence, a)) return false;
        genre = a.Genre;
        ressource = a.Ressource;
        return true;
    };
    // The absences' day searches skip the public holidays of the base's table.
    ServiceJourFerie() = [](int numeroBase, double date) {
        const int slot = numeroBase >= 0 ? numeroBase : NumeroBaseCourante();
        const TNetJourFerie* feries = TableDeSlot(HandlesJourFerie, slot);
        return feries != nullptr && feries->Handle() != nullptr && feries->EstJourFerie(date);
    };
    // A teacher with absences of his own, or taking part in a group's absence, is in use (bit 2 of the
    // teacher usage); each table is searched by its index on the resource, the first record answers.
    TestsUtilisationProfesseur()[2] = [](TNetProfesseur& t, std::uint32_t professeur) {
        if (const TNetAbsence* absences = TableAbsence(t.Base())) {
            TArticleAbsence cle{};
            cle.Genre = TypeGenreRessource::Professeur;
            cle.Ressource = professeur;
            if (PlageNonVide(*absences, 2, cle, [professeur](const TArticleAbsence& a) {
                    return a.Genre == TypeGenreRessource::Professeur && a.Ressource == professeur;
                }))
                return true;
        }
        const TNetRelationAbsenceProf* relations = TableRelationAbsenceProf(t.Base());
        TArticleRelationAbsenceProf cle{};
        cle.Professeur = professeur;
        return relations != nullptr &&
               PlageNonVide(*relations, 3, cle,
                            [professeur](const TArticleRelationAbsenceProf& r) { return r.Professeur == professeur; });
    };
}
