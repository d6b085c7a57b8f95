// The kinds of this system's descriptions, their containers (teachers, classes, class parts,
// partitions, groups, rooms, room groups, courses with their resources and child courses, subjects) and
// the placements of the courses (as course records: place, state and weeks; the engine is not asked),
// and the "InfoBase" element (the grid and the year the description was made on).
#pragma once
#include "io/description/DescriptionAbstraite.h"

#include <QtCore/QDate>
#include <utility>
#include <vector>

// The kinds, in the order Professeur, Classe, PartieDivision, Partition, Groupe, Salle, GroupeSalle,
// Cours, Matiere, and the placements link when asked; with Diagnostics, the courses described from the
// base of slot 0 carry the placement engine's diagnostics.
std::unique_ptr<TCorrespondanceBaseXML> CreerCorrespondanceZEF(bool Placements = true, bool Diagnostics = false);

// A period of a described calendar.
struct TInfoPeriodeXML {
    QString Libelle;
    TDomaine Domaine{};
    bool EstCloturee = false;
};
// A described calendar: model (0 "Trimestriel", 1 "Semestriel", 2 "Hebdomadaire", 3 "Personnalise"),
// label, rank and its periods in the order the calendar lists them.
struct TInfoCalendrierXML {
    std::uint8_t Modele = 0;
    QString Libelle;
    std::uint32_t Rang = 0;
    std::vector<TInfoPeriodeXML> Periodes;
};

// The grid and year of a description.
struct TInfoBaseXMLZEF {
    std::array<bool, 7> JoursOuvres{};
    std::uint32_t PremierJourSemaine = 0;
    std::uint32_t PlacesParSequence = 0;
    std::uint32_t SequencesParJour = 0;
    std::uint32_t JoursParSemaine = 0;
    std::uint32_t NombreSemaines = 0;
    QString PremiereDate, DerniereDate; // "yyyy-MM-dd"
    bool DemiJoursLibres[2][8]{};       // [morning, afternoon][day]
    bool DemiPensionActive = false;
    std::uint32_t DebutDemiPension = 0, FinDemiPension = 0;
    std::array<bool, 7> JoursDemiPension{};
    bool RepartitionDemiPension = false, RepartitionServicesDemiPension = false;
    // The four half-board services: existence, first place, place after the last, capacity.
    struct TServiceDemiPensionXML {
        bool Existe = false;
        std::uint32_t Debut = 0, Fin = 0, Effectif = 0;
    };
    std::array<TServiceDemiPensionXML, 4> Services{};
    // Breaks 1 and 2 (index 0 and 1): active flag and place.
    std::array<bool, 2> InterClasseActive{};
    std::array<std::uint32_t, 2> PlaceInterClasse{};
    // Teaching weight bounds; calculation options 10 (fortnight gap) and 4 (empty half-hour), -1 when
    // not given; strict maximum hours of subjects, teachers and classes; frequency week sets.
    std::uint32_t PoidsMax = 0, PoidsMatin = 0, PoidsApMidi = 0, PoidsJournee = 0;
    std::int32_t TrouQuinzaine = -1, DemiHeureVide = -1;
    bool MaxHoraireStrictMatiere = false, MaxHoraireStrictProf = false, MaxHoraireStrictClasse = false;
    TDomaine SemainesA = MasqueDomaine, SemainesB = MasqueDomaine, SemainesH = MasqueDomaine;
    // Sites (only when the base has more than one), numbered from 1 in the document, and the travels
    // between them (site numbers from 1, duration in days).
    struct TSiteXML {
        QString Nom;
        std::int32_t Couleur = 0;
    };
    std::vector<TSiteXML> Sites;
    struct TTrajetXML {
        std::uint32_t Site1 = 0, Site2 = 0;
        double Duree = 0.0;
    };
    std::vector<TTrajetXML> Trajets;
    std::uint32_t MaxProfSites = 0, MaxEleveSites = 0;
    std::uint8_t GenreActivationSites = 0;
    // Public holidays (first and last day, "yyyy-MM-dd" in the document) in first-day order.
    std::vector<std::pair<QDate, QDate>> JoursFeries;
    std::vector<TInfoCalendrierXML> Calendriers;
    int Ligne = 0;

    void LireDepuisBase(int Slot);
    void EcrireXML(QDomElement& InfoBase) const;
    // Every attribute is required; malformed or out-of-range values are refused with the line.
    void LireXML(const QDomElement& InfoBase);
    // The grid of the description against the base's; the first difference, empty when none.
    QString DifferenceGrille(const TInfoBaseXMLZEF& Autre) const;
    bool ComparerA(const TInfoBaseXMLZEF& Autre) const;
    // Every holiday of the other is one of these; the calendars and their periods are equal, in order.
    bool MemesJoursFeriesEtCalendriers(const TInfoBaseXMLZEF& Autre) const;
    // The half-board services (when active) and the sites with their travels.
    bool MemesServicesEtSites(const TInfoBaseXMLZEF& Autre) const;
    // Gives the base of the slot the description's first and last dates, calculation options, teaching
    // weights, strict maximum hours, number of weeks, half-board (days, services, flags), breaks, free
    // half-days and frequency weeks; then creates its public holidays, its calendars with their periods
    // and its sites with their travels through their orders (what an order refuses is simply missing,
    // which the comparison then reports). A period's closed flag is not applied.
    void AppliquerAnnee(int Slot) const;
};
