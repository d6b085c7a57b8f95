#include "model/absences/CoursAbsences.h"

#include "database/BasesOuvertes.h"
#include "model/absences/OrdresZEF_Absence.h"
#include "model/absences/PlacesAbsences.h"
#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/WinClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <set>
#include <vector>

namespace {

std::uint64_t MotCA(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

int SlotCA(const TNetAbsence& t) {
    const int slot = t.Base().NumeroSlot();
    return slot >= 0 && slot < 4 ? slot : -1;
}

TDomaine UneSemaineCA(int w) {
    TDomaine d{};
    TDomaine::Inclure(d, w);
    return d;
}

// The courses that hold the absent resource, or a part of an absent class; a parent's children stand
// for it.
std::set<std::uint32_t> CoursCandidatsCA(TNetAbsence& t, const TArticleAbsence& a, int slot) {
    std::set<std::uint32_t> cours;
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    TNetCours* table = TableDeSlot(HandlesCours, slot);
    if (relations == nullptr || relations->Handle() == nullptr || table == nullptr || table->Handle() == nullptr)
        return cours;
    const auto ajouter = [&](TypeGenreRessource genre, std::uint32_t ressource) {
        relations->ParcourirRelationsDeRessource(genre, ressource,
                                                 [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                                                     cours.insert(r.Cours);
                                                     return false;
                                                 });
    };
    ajouter(a.Genre, a.Ressource);
    if (a.Genre == TypeGenreRessource::Classe)
        if (TNetClasse* classes = TableDeSlot(HandlesClasse, slot); classes != nullptr && classes->Handle()) {
            std::vector<std::uint32_t> parties;
            TClasse::ListerParties(*classes, a.Ressource, parties);
            for (const std::uint32_t p : parties)
                ajouter(TypeGenreRessource::PartieDivision, p);
        }
    std::set<std::uint32_t> resultat;
    for (const std::uint32_t c : cours) {
        TArticleCours article{};
        if (!table->LireArticle(c, article)) continue;
        if (article.Parente == TypeParenteCours::CoursPere) {
            for (const std::uint32_t f : CoursFilsSelonLiens(t.Base(), c))
                resultat.insert(f);
        } else {
            resultat.insert(c);
        }
    }
    return resultat;
}

// The substitutes of Cours on some of Semaines, with the weeks of their link among them.
std::map<std::uint32_t, std::uint64_t> SubstitutsSurSemainesCA(int slot, std::uint32_t Cours, std::uint64_t Semaines) {
    std::map<std::uint32_t, std::uint64_t> r;
    TNetRelationCoursSubstitut* s = TableDeSlot(HandlesRelationCoursSubstitut, slot);
    if (s == nullptr || s->Handle() == nullptr) return r;
    for (const std::uint32_t n : s->RelationsDuNormal(Cours)) {
        const TArticleRelationCoursSubstitut& rel = s->Article(n);
        if (const std::uint64_t w = MotCA(rel.Domaine) & Semaines; w != 0) r[rel.NumeroCoursSubstitut] |= w;
    }
    return r;
}

// Each substitute loses the weeks collected for it.
IResultat RetirerSemainesCA(int slot, const std::map<std::uint32_t, std::uint64_t>& ParSubstitut) {
    TEmploiDuTempsParSemaine& edt = TEmploiDuTempsParSemaine::DeBase(slot);
    for (const auto& [substitut, semaines] : ParSubstitut) {
        TDomaine reste{};
        if (IResultat r = edt.RemplacerCoursSurDomaine(substitut, DomaineDeMot(semaines), 0, reste); EstEchec(r))
            return r;
    }
    return nullptr;
}

void CreerAnnulationsCA(TNetAbsence& t, std::uint32_t Absence, bool AnnulerCoursExceptionnels) {
    const int slot = SlotCA(t);
    TArticleAbsence a{};
    if (slot < 0 || !t.LireAbsence(Absence, a)) return;
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(slot);
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    TNetCours* table = TableDeSlot(HandlesCours, slot);
    TNetRelationCoursSubstitut* substituts = TableDeSlot(HandlesRelationCoursSubstitut, slot);
    TEmploiDuTempsParSemaine& edt = TEmploiDuTempsParSemaine::DeBase(slot);
    for (const auto& [cours, semaines] : CoursManquesParAbsence(t, Absence)) {
        TArticleCours c{};
        if (!table->LireArticle(cours, c)) continue;
        const bool exceptionnel = !AnnulerCoursExceptionnels &&
                                  c.StatutCours == TypeStatutCours::EnseignementRemplacement &&
                                  (substituts == nullptr || substituts->Handle() == nullptr ||
                                   substituts->RelationsDuSubstitut(cours).empty());
        if (!exceptionnel) {
            try {
                TDomaine annulees{};
                edt.Annuler(cours, semaines, annulees, true, std::int32_t(Absence));
            } catch (const std::exception&) {
                // Each course is handled on its own.
            }
            continue;
        }
        // An exceptional course of other resources takes place without the absent one.
        for (int w = 1; w <= 52; ++w) {
            if (!TDomaine::Contient(w, semaines)) continue;
            std::vector<std::uint32_t> dela, toutes;
            relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
                if (!TDomaine::Contient(w, r.DomaineRelation)) return false;
                toutes.push_back(n);
                if (r.GenreRessource == a.Genre && r.Composante == a.Ressource) dela.push_back(n);
                return false;
            });
            if (toutes.size() == 1 && dela.size() == 1) {
                try {
                    TDomaine annulees{};
                    edt.Annuler(cours, UneSemaineCA(w), annulees, true, std::int32_t(Absence));
                } catch (const std::exception&) {
                }
            } else if (!dela.empty()) {
                TOrdreSupprimerRelationCoursRessource suppression(slot, dela);
                suppression.Executer();
            }
        }
    }
}

} // namespace

std::map<std::uint32_t, TDomaine> CoursManquesParAbsence(TNetAbsence& Table, std::uint32_t Absence) {
    std::map<std::uint32_t, TDomaine> resultat;
    const int slot = SlotCA(Table);
    TArticleAbsence a{};
    if (slot < 0 || !Table.LireAbsence(Absence, a)) return resultat;
    TNetCours* table = TableDeSlot(HandlesCours, slot);
    if (table == nullptr || table->Handle() == nullptr) return resultat;
    TDomaine semainesAbsence{};
    SemainesDeAbsence(a, semainesAbsence, slot);
    for (const std::uint32_t cours : CoursCandidatsCA(Table, a, slot)) {
        TArticleCours c{};
        if (!table->LireArticle(cours, c) || c.Etat == TypeEtatCours::APoser || c.Etat == TypeEtatCours::EnEchec)
            continue;
        const std::uint64_t semaines = MotCA(c.DomaineCours) & MotCA(semainesAbsence);
        if (semaines == 0) continue;
        const TOccurrenceCoursAbsence occurrence{TCours::PlaceAbsolueArticle(c, slot), c.Duree, c.Periode,
                                                 DomaineDeMot(semaines)};
        TAssociationCardinalDomaine parAbsence;
        if (!AbsencesPendantOccurrence(Table, cours, occurrence, &parAbsence)) continue;
        TDomaine w{};
        parAbsence.Element(Absence, w);
        if (MotCA(w) != 0) resultat[cours] = DomaineDeMot(MotCA(w));
    }
    return resultat;
}

void EnregistrerCoursAbsences() {
    TServicesCoursAbsences& services = ServicesCoursAbsences();
    services.CreerAnnulationsCours = CreerAnnulationsCA;
    services.AnnulerCoursPourAbsence = [](TNetAbsence& t, std::uint32_t Cours, const TDomaine& Semaines,
                                          std::uint32_t Absence) {
        const int slot = SlotCA(t);
        if (slot < 0) return;
        try {
            TDomaine annulees{};
            TEmploiDuTempsParSemaine::DeBase(slot).Annuler(Cours, Semaines, annulees, true, std::int32_t(Absence));
        } catch (const std::exception&) {
        }
    };
    services.SupprimerAnnulationsCours = [](TNetAbsence& t, std::uint32_t Absence, std::uint8_t) -> IResultat {
        const int slot = SlotCA(t);
        TNetAnnulationCours* annulations = slot < 0 ? nullptr : TableDeSlot(HandlesAnnulationCours, slot);
        if (annulations == nullptr || annulations->Handle() == nullptr) return nullptr;
        std::vector<std::uint32_t> liste = annulations->AnnulationsDeCause(std::int32_t(Absence));
        if (liste.empty()) return nullptr;
        TOrdreModifierDomainesAnnulationCours ordre(slot, std::move(liste), TDomaine{}, MasqueDomaine);
        return ordre.Executer();
    };
    services.RetirerAnnulations = [](TNetAbsence& t, std::uint32_t Absence, bool Option) -> IResultat {
        const int slot = SlotCA(t);
        TNetAnnulationCours* annulations = slot < 0 ? nullptr : TableDeSlot(HandlesAnnulationCours, slot);
        if (annulations == nullptr || annulations->Handle() == nullptr) return nullptr;
        std::vector<std::uint32_t> cours;
        for (const std::uint32_t n : annulations->AnnulationsDeCause(std::int32_t(Absence)))
            cours.push_back(annulations->Article(n).Cours);
        TEmploiDuTempsParSemaine& edt = TEmploiDuTempsParSemaine::DeBase(slot);
        // A course that cannot be put back at its place stays lifted all the same: the absence no
        // longer holds it, and the analyser shows what stands in its way.
        for (const std::uint32_t c : cours)
            edt.AnnulerAnnulation(c, MasqueDomaine, Option, std::int32_t(Absence));
        return nullptr;
    };
    services.RetirerSubstituts = [](TNetAbsence& t, std::uint32_t Absence, std::uint32_t PremierePlace,
                                    std::uint32_t DernierePlace) -> IResultat {
        const int slot = SlotCA(t);
        TNetCours* table = slot < 0 ? nullptr : TableDeSlot(HandlesCours, slot);
        if (table == nullptr || table->Handle() == nullptr) return nullptr;
        std::map<std::uint32_t, std::uint64_t> parSubstitut;
        for (const auto& [cours, semaines] : CoursManquesParAbsence(t, Absence)) {
            TArticleCours c{};
            if (!table->LireArticle(cours, c) || c.StatutCours != TypeStatutCours::EnseignementNormal) continue;
            std::uint64_t retenues = 0;
            for (int w = 1; w <= 52; ++w) {
                if (!TDomaine::Contient(w, semaines)) continue;
                const std::int64_t debut = PlaceAbsolueCoursSemaine(w, TCours::PlaceAbsolueArticle(c, slot), slot);
                const std::int64_t fin = debut + std::int64_t(c.Duree) - 1;
                if (PremierePlace != 0 && fin < std::int64_t(PremierePlace)) continue;
                if (DernierePlace != 0 && debut > std::int64_t(DernierePlace)) continue;
                retenues |= MotCA(UneSemaineCA(w));
            }
            for (const auto& [s, w] : SubstitutsSurSemainesCA(slot, cours, retenues))
                parSubstitut[s] |= w;
        }
        return RetirerSemainesCA(slot, parSubstitut);
    };
    services.RetirerSubstitutsDansTrou = [](TNetAbsence& t, std::uint32_t Absence, std::uint32_t PremierePlace,
                                            std::uint32_t DernierePlace, const TDomaine& Semaines) -> IResultat {
        const int slot = SlotCA(t);
        TNetCours* table = slot < 0 ? nullptr : TableDeSlot(HandlesCours, slot);
        if (table == nullptr || table->Handle() == nullptr) return nullptr;
        std::map<std::uint32_t, std::uint64_t> parSubstitut;
        for (const auto& [cours, semaines] : CoursManquesParAbsence(t, Absence)) {
            TArticleCours c{};
            if (!table->LireArticle(cours, c)) continue;
            const std::uint32_t debut = TCours::PlaceAbsolueArticle(c, slot);
            const std::uint32_t fin = debut + (c.Duree > 0 ? c.Duree - 1 : 0);
            if (debut > DernierePlace || fin < PremierePlace) continue;
            const std::uint64_t retenues = MotCA(semaines) & MotCA(Semaines);
            for (const auto& [s, w] : SubstitutsSurSemainesCA(slot, cours, retenues))
                parSubstitut[s] |= w;
        }
        return RetirerSemainesCA(slot, parSubstitut);
    };
}
