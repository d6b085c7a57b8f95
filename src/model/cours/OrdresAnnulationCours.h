// The two orders that change course cancellations (AnnulationsCours.h): the creation of one
// cancellation and the change of the weeks of a list of cancellations, which deletes a cancellation
// left without weeks and the course labels of the weeks removed.
//
// Both write through the guarded access of their slot (kind 4) and answer nil or a timetable error.
// The change of several cancellations is one transaction: when a cancellation of the list is missing or
// a write fails, the cancellations already changed are put back.
#pragma once
#include "model/cours/AnnulationsCours.h"
#include "model/cours/OrdresEmploiDuTemps.h"

#include <cstdint>
#include <functional>
#include <vector>

// Request after the slot: Cours as the course's Ident, CauseAnnulation (a cause below 1 as itself, an
// absence as its Ident), Domaine (8 bytes). Answer: Annulation as its Ident (0 when none was made).
class TOrdreCreerAnnulationCours : public TOrdreEmploiDuTemps {
public:
    TOrdreCreerAnnulationCours(int NumeroBase, const TDomaine& Domaine, std::int32_t CauseAnnulation,
                               std::uint32_t Cours);
    std::uint32_t Cours;
    std::int32_t CauseAnnulation;
    TDomaine Domaine;
    std::uint32_t Annulation = 0;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Request after the slot: Annulations (count, then their 4-byte Idents), DomaineAjout, DomaineRetrait.
// Each cancellation gets (DomaineAjout ∪ (its weeks − DomaineRetrait)) ∩ weeks 1..52; the weeks added
// win over the weeks removed.
class TOrdreModifierDomainesAnnulationCours : public TOrdreEmploiDuTemps {
public:
    TOrdreModifierDomainesAnnulationCours(int NumeroBase, std::vector<std::uint32_t> Annulations,
                                          const TDomaine& DomaineAjout, const TDomaine& DomaineRetrait);
    std::vector<std::uint32_t> Annulations;
    TDomaine DomaineAjout;
    TDomaine DomaineRetrait;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// The course labels a course carries on weeks that are no longer cancelled or substituted go: the
// module of the course-label relation registers how (base slot, course, weeks whose labels go). Unset:
// there are no course labels to delete.
using TSuppressionEtiquettesCoursSemaines =
    std::function<IResultat(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines)>;
TSuppressionEtiquettesCoursSemaines& SuppressionEtiquettesCoursSemaines();
