// Making room for a course on some weeks, the cancellations of the per-week timetable and what an
// absence does to the courses it cancels in part.
#include "model/cours/EmploiDuTempsParSemaine.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/RequetesCours.h"
#include "model/absences/PlacesAbsences.h"
#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/cours/AnalyseurChevauchements.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/OrdresZEF_RelationCoursSubstitut.h"
#include "model/cours/PlacesMemorisees.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <optional>

namespace {

std::uint64_t MotFP(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

bool EstStatutSubstitutFP(TypeStatutCours s) {
    return s == TypeStatutCours::EnseignementRemplacement || s == TypeStatutCours::EnseignementAnnule ||
           s == TypeStatutCours::EnseignementPermanence;
}

bool LireCoursFP(int Slot, std::uint32_t Numero, TArticleCours& Article) {
    TNetCours* cours = TableDeSlot(HandlesCours, Slot);
    return Numero != 0 && cours != nullptr && cours->Handle() != nullptr && cours->LireArticle(Numero, Article);
}

// Written below the orders: a trial change that the caller puts back.
void EcrireCoursDirectFP(int Slot, std::uint32_t Numero, const TArticleCours& Article) {
    TNetCours* cours = TableDeSlot(HandlesCours, Slot);
    if (cours != nullptr && cours->Handle() != nullptr) cours->Handle()->XiModifierNumero(Numero, &Article);
}

TNetAbsence* AbsencesFP(int Slot) {
    TNetBase* base = NetBaseNumero(Slot);
    TNetAbsence* t = base != nullptr ? TableAbsence(*base) : nullptr;
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

// The absent resource and the resources tied to it: a group's classes and parts, a class's parts.
TypeIndicesParGenreRessource RessourcesLieesAbsenceFP(int Slot, std::uint32_t Absence) {
    TypeIndicesParGenreRessource r;
    TNetAbsence* t = AbsencesFP(Slot);
    TArticleAbsence a{};
    if (t == nullptr || !t->LireAbsence(Absence, a) || std::size_t(a.Genre) >= r.size()) return r;
    r[std::size_t(a.Genre)].push_back(a.Ressource);
    TNetBase* base = NetBaseNumero(Slot);
    if (a.Genre == TypeGenreRessource::Groupe) {
        if (TNetRelationGroupeComposante* g = TableRelationGroupeComposante(*base); g != nullptr && g->Handle()) {
            const TypeIndicesParGenreRessource ensemble = g->EnsemblesComposantesDeGroupe(a.Ressource);
            for (std::size_t k = 0; k < ensemble.size(); ++k)
                r[k].insert(r[k].end(), ensemble[k].begin(), ensemble[k].end());
        }
    }
    const std::vector<std::uint32_t> classes = r[std::size_t(TypeGenreRessource::Classe)];
    if (TNetClasse* c = TableDeSlot(HandlesClasse, Slot); c != nullptr && c->Handle() != nullptr)
        for (const std::uint32_t classe : classes) {
            std::vector<std::uint32_t> parties;
            TClasse::ListerParties(*c, classe, parties);
            auto& p = r[std::size_t(TypeGenreRessource::PartieDivision)];
            p.insert(p.end(), parties.begin(), parties.end());
        }
    for (auto& v : r) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }
    return r;
}

// Creates or extends the course's cancellation for that cause; the weeks newly cancelled.
std::uint64_t AnnulerSurCauseFP(int Slot, std::uint32_t Cours, const TDomaine& Semaines, std::int32_t Cause,
                                IResultat& Resultat) {
    TNetAnnulationCours* annulations = TableDeSlot(HandlesAnnulationCours, Slot);
    const std::uint64_t semaines = MotFP(Semaines);
    if (annulations == nullptr || annulations->Handle() == nullptr || semaines == 0) return 0;
    const std::uint32_t n = annulations->NumeroAnnulation(Cours, Cause);
    if (n == 0) {
        TOrdreCreerAnnulationCours ordre(Slot, DomaineDeMot(semaines), Cause, Cours);
        Resultat = ordre.Executer();
        return EstEchec(Resultat) ? 0 : semaines;
    }
    const std::uint64_t nouvelles = semaines & ~MotFP(annulations->Article(n).DomaineAnnulation);
    if (nouvelles == 0) return 0;
    TOrdreModifierDomainesAnnulationCours ordre(Slot, {n}, DomaineDeMot(nouvelles), TDomaine{});
    Resultat = ordre.Executer();
    return EstEchec(Resultat) ? 0 : nouvelles;
}

} // namespace

// ---- The make-room failure ----

EErreurPoseSubstitutFairePlace::EErreurPoseSubstitutFairePlace(std::uint32_t Causes,
                                                               const TPlaceEtDuree& PlaceEtDuree,
                                                               std::vector<std::uint32_t> CoursGenants)
    : EErreurPoseSubstitut(MessageDeCauses(Causes)), Causes(Causes), PlaceEtDuree(PlaceEtDuree),
      CoursGenants(std::move(CoursGenants)) {}

QString EErreurPoseSubstitutFairePlace::MessageDeCauses(std::uint32_t Causes) {
    QString m = (Causes & 0xFFFF) == 0x0200
                    ? QString()
                    : QStringLiteral("Certains cours gênants ne sont pas dépositionnables\r\n");
    if ((Causes & 0x0200) != 0) m += QStringLiteral("Certains profs sont absents");
    if ((Causes & 0x0400) != 0) m += QStringLiteral("Présence de jour férié");
    return m;
}

// ---- Making room ----

void TEmploiDuTempsParSemaine::FairePlace(std::uint32_t Cours, const TDomaine& Semaines, std::uint32_t Place,
                                          bool SansControles, const TDomaine& SemainesEpargnees,
                                          std::uint32_t CoursEpargne, bool FairePlaceActif,
                                          std::uint32_t Duree) {
    const int slot = NumeroBase();
    const std::uint32_t parJour = InfosGrille(slot).PlacesParJour;
    // One place past the day's end is tolerated; more is a course the grid cannot hold.
    if (parJour != 0 && (Place % parJour) + Duree > parJour + 1)
        throw ExceptionZef(QStringLiteral("Le cours dépasse de la grille"));
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(slot);
    const TPlaceEtDuree emplacement{Place, std::int32_t(Duree), TypePeriodeCours::SemaineAB, Semaines};

    std::uint32_t causes = 0;
    if (!SansControles) {
        if (TNetAbsence* absences = AbsencesFP(slot)) {
            const TOccurrenceCoursAbsence occurrence{Place, Duree, TypePeriodeCours::SemaineAB, Semaines};
            if (AbsencesPendantOccurrence(*absences, Cours, occurrence, nullptr)) causes |= 0x0200;
        }
        for (int w = 1; w <= 52; ++w)
            if (TDomaine::Contient(w, Semaines) && EstPlaceFerieeSemaine(Place, w, slot)) {
                causes |= 0x0400;
                break;
            }
    }

    TAnalyseurSuperposition analyseur(29);
    analyseur.CoursReference = CoursEpargne;
    // The spared course steps aside on its weeks while the place is examined, and always comes back.
    struct TRetourEpargne {
        int Slot;
        std::uint32_t Cours = 0;
        std::optional<TDomaine> Ancien;
        void Rendre() {
            if (!Ancien) return;
            TArticleCours a{};
            if (LireCoursFP(Slot, Cours, a)) {
                a.DomaineCours = *Ancien;
                EcrireCoursDirectFP(Slot, Cours, a);
            }
            Ancien.reset();
        }
        ~TRetourEpargne() { Rendre(); }
    } retour{slot, CoursEpargne, std::nullopt};
    if (!FairePlaceActif && CoursEpargne != 0) {
        TArticleCours e{};
        if (LireCoursFP(slot, CoursEpargne, e)) {
            retour.Ancien = e.DomaineCours;
            e.DomaineCours = DomaineDeMot(MotDomaine(e.DomaineCours) & ~MotFP(SemainesEpargnees));
            EcrireCoursDirectFP(slot, CoursEpargne, e);
        }
    }

    const std::uint16_t mode = SansControles ? 0x0004 : 0x0604;
    causes |= analyseur.Analyser(Cours, emplacement, mode);
    const std::uint32_t refus = FairePlaceActif ? mode : (mode | 0x0068u);
    if ((causes & refus) != 0) {
        std::vector<std::uint32_t> genants;
        analyseur.ListerCoursEnConflit(genants);
        throw EErreurPoseSubstitutFairePlace(causes, emplacement, std::move(genants));
    }
    if (retour.Ancien && MotFP(*retour.Ancien) != 0) {
        retour.Rendre();
        analyseur.Analyser(Cours, emplacement, mode);
    }
    retour.Rendre();

    // The lists are taken before anything changes: the changes below move what the analyser reads.
    const std::vector<std::uint32_t> genants(analyseur.CoursEnConflit().begin(), analyseur.CoursEnConflit().end());
    const std::map<std::uint32_t, TDomaine> modifiees = analyseur.SemainesModifiees();
    TArticleCours place{};
    const bool placeSubstitut = LireCoursFP(slot, Cours, place) && EstStatutSubstitutFP(place.StatutCours);

    TGardeMiseAJourParSemaine miseAJour(*this);
    for (const std::uint32_t o : genants) {
        TArticleCours a{};
        if (o == CoursEpargne || o == Cours || !LireCoursFP(slot, o, a)) continue;
        if (EstStatutSubstitutFP(a.StatutCours)) {
            TDomaine reste{};
            RemplacerCoursSurDomaine(o, Semaines, Cours, reste);
        } else if (a.StatutCours == TypeStatutCours::EnseignementNormal) {
            TDomaine annulees{};
            Annuler(o, DomaineDeMot(MotFP(Semaines) & MotFP(a.DomaineCours)), annulees, false,
                    CauseAnnulationFairePlace);
        }
        // A council course stays.
    }
    if (placeSubstitut) {
        for (const auto& [x, y] : modifiees) {
            std::uint64_t w = MotFP(y) & MotFP(Semaines);
            if (x == CoursEpargne) w &= ~MotFP(SemainesEpargnees);
            if (w == 0 || !LireCoursFP(slot, x, place)) continue;
            // Kept cancelled while the placed course stands there, whatever lifts the other cause.
            IResultat r;
            AnnulerSurCauseFP(slot, x, DomaineDeMot(w), CauseAnnulationFairePlace, r);
        }
    }
}

bool TEmploiDuTempsParSemaine::EssayerFairePlace(std::uint32_t Cours, std::uint32_t Place,
                                                 std::uint32_t CoursEpargne, const TDomaine& SemainesEpargnees) {
    TArticleCours a{};
    if (!LireCoursFP(NumeroBase(), Cours, a)) return false;
    bool succes = true;
    try {
        FairePlace(Cours, a.DomainePotentiel, Place, false, SemainesEpargnees, CoursEpargne, false, a.Duree);
    } catch (const std::exception&) {
        succes = false;
    }
    if (MotFP(SemainesEpargnees) != 0) LibererAnnulationsFairePlace(SemainesEpargnees);
    return succes;
}

void TEmploiDuTempsParSemaine::FairePlacePourRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                       bool FairePlaceActif, std::uint32_t CoursEpargne,
                                                       std::uint32_t Duree, std::uint32_t Place,
                                                       const TDomaine& Semaines) {
    if (MotFP(Semaines) == 0) return;
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(NumeroBase());
    const std::uint32_t temporaire = CreerCoursTemporaire(0, TDomaine{}, Duree, Semaines);
    if (temporaire == 0) return;
    struct TSuppression {
        TEmploiDuTempsParSemaine& Edt;
        std::uint32_t Cours;
        ~TSuppression() { Edt.SupprimerCoursTemporaire(Cours); }
    } suppression{*this, temporaire};
    if (AjouterRelationDirecte(temporaire, Ressource, Genre, Semaines) && Genre == TypeGenreRessource::Groupe)
        AjouterComposantesDirectes();
    FairePlace(temporaire, Semaines, Place, true, Semaines, CoursEpargne, FairePlaceActif, Duree);
}

// ---- Cancellations ----

void TEmploiDuTempsParSemaine::Annuler(std::uint32_t Cours, const TDomaine& Semaines, TDomaine& Annulees,
                                       bool TraiterAbsence, std::int32_t Cause) {
    const int slot = NumeroBase();
    Annulees = TDomaine{};
    TArticleCours c{};
    if (!LireCoursFP(slot, Cours, c) || c.Parente == TypeParenteCours::CoursPere) return;
    std::uint64_t annulees = MotFP(Semaines);
    TGardeMiseAJourParSemaine miseAJour(*this);
    std::uint64_t modifiees = 0;
    const bool substitut = EstStatutSubstitutFP(c.StatutCours);
    const TypeEtatCours etat = c.Etat;
    if (!substitut) {
        if (annulees == 0) return;
        modifiees = MotFP(SemainesModifiees(Cours));
        IResultat r;
        annulees = AnnulerSurCauseFP(slot, Cours, Semaines, Cause, r);
        if (EstEchec(r)) SetDernierResultat(r);
        Annulees = DomaineDeMot(annulees);
        if (annulees == 0) return;
        NotifierModificationCoursNormal(Cours, Annulees);
    } else {
        // Out of the way of the pieces the absence treatment may put at its place.
        c.Etat = TypeEtatCours::APoser;
        EcrireCoursDirectFP(slot, Cours, c);
        Annulees = DomaineDeMot(annulees);
    }
    const std::uint32_t absence = AbsenceDeCause(Cause);
    if (absence != 0 && TraiterAbsence && (annulees & ~modifiees) != 0) {
        const TDomaine a = DomaineDeMot(annulees & ~modifiees);
        TraiterAbsenceAnnulation(true, Cours, a, absence, SubstitutPartielPossible(Cours, absence));
    }
    if (substitut) {
        // The state written below the orders always comes back, or the record would keep a change no
        // order made; a failed substitute is not taken out.
        TArticleCours s{};
        if (LireCoursFP(slot, Cours, s)) {
            s.Etat = etat;
            EcrireCoursDirectFP(slot, Cours, s);
            TDomaine reste{};
            if (etat != TypeEtatCours::EnEchec) RemplacerCoursSurDomaine(Cours, Semaines, 0, reste);
        }
    }
}

bool TEmploiDuTempsParSemaine::AnnulerAnnulation(std::uint32_t Cours, const TDomaine& Semaines,
                                                 bool TraiterAbsence, std::int32_t Cause) {
    const int slot = NumeroBase();
    if (EstCoursPere(Cours)) return true;
    TGardeMiseAJourParSemaine miseAJour(*this);
    TNetAnnulationCours* annulations = TableDeSlot(HandlesAnnulationCours, slot);
    if (annulations == nullptr || annulations->Handle() == nullptr) return true;
    const std::uint32_t n = annulations->NumeroAnnulation(Cours, Cause);
    if (n == 0) return true;
    const std::uint64_t c = MotFP(annulations->Article(n).DomaineAnnulation);
    if (c == 0) return true;
    std::uint64_t r = c & MotFP(Semaines);
    TOrdreModifierDomainesAnnulationCours ordre(slot, {n}, TDomaine{}, Semaines);
    if (IResultat e = ordre.Executer(); EstEchec(e)) {
        SetDernierResultat(e);
        return false;
    }
    NotifierModificationCoursNormal(Cours, DomaineDeMot(r));
    for (const std::uint32_t autre : annulations->AnnulationsDuCours(Cours))
        r &= ~MotFP(annulations->Article(autre).DomaineAnnulation);
    bool resultat = true;
    const std::uint32_t absence = AbsenceDeCause(Cause);
    if (absence != 0 && TraiterAbsence && r != 0) {
        const TDomaine semaines = DomaineDeMot(r);
        TraiterAbsenceAnnulation(false, Cours, semaines, absence, EstEnCoEnseignement(Cours));
        std::vector<std::uint32_t> contenus;
        SubstitutsContenus(Cours, semaines, contenus);
        for (const std::uint32_t s : contenus) {
            TDomaine reste{};
            RemplacerCoursSurDomaine(s, semaines, 0, reste);
        }
        TArticleCours a{};
        if (LireCoursFP(slot, Cours, a)) {
            try {
                FairePlace(Cours, semaines, TCours::PlaceAbsolueArticle(a, slot), false, TDomaine{}, 0, false,
                           a.Duree);
            } catch (const std::exception&) {
                resultat = false;
            }
        }
        LibererAnnulationsFairePlace(semaines);
    }
    return resultat;
}

void TEmploiDuTempsParSemaine::CollecterRessourcesOccupees(const TDomaine& SemainesNormal,
                                                           const TDomaine& Semaines,
                                                           TypeIndicesParGenreRessource& Ressources,
                                                           std::uint32_t CoursNormal, std::uint32_t Duree,
                                                           std::uint32_t Place) {
    const int slot = NumeroBase();
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(slot);
    const std::uint32_t temporaire = CreerCoursTemporaire(CoursNormal, SemainesNormal, Duree, Semaines);
    if (temporaire == 0) return;
    struct TSuppression {
        TEmploiDuTempsParSemaine& Edt;
        std::uint32_t Cours;
        ~TSuppression() { Edt.SupprimerCoursTemporaire(Cours); }
    } suppression{*this, temporaire};
    const auto ajouter = [&](TypeGenreRessource genre, std::uint32_t r) {
        auto& v = Ressources[std::size_t(genre)];
        if (std::find(v.begin(), v.end(), r) == v.end()) v.push_back(r);
    };
    TAnalyseurSuperposition analyseur(29);
    analyseur.CoursIgnore = CoursNormal;
    analyseur.Analyser(temporaire, {Place, std::int32_t(Duree), TypePeriodeCours::SemaineAB, Semaines}, 0);
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    if (relations != nullptr && relations->Handle() != nullptr)
        for (const std::uint32_t o : analyseur.CoursEnConflit()) {
            if (o == CoursNormal) continue;
            relations->ParcourirRelationsDeCours(o, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
                if ((MotFP(a.DomaineRelation) & MotFP(Semaines)) != 0 && std::size_t(a.GenreRessource) < 5)
                    ajouter(a.GenreRessource, a.Composante);
                return false;
            });
        }
    TNetAbsence* absences = AbsencesFP(slot);
    if (absences == nullptr || relations == nullptr || relations->Handle() == nullptr) return;
    // The resources of the copy that an absence takes away, with what is tied to the absent one.
    TAssociationCardinalDomaine parAbsence;
    const TOccurrenceCoursAbsence occurrence{Place, Duree, TypePeriodeCours::SemaineAB, Semaines};
    if (!AbsencesPendantOccurrence(*absences, temporaire, occurrence, &parAbsence)) return;
    quint32 absence = 0;
    TDomaine semaines{};
    for (bool encore = parAbsence.Premier(absence, semaines); encore; encore = parAbsence.Suivant(absence, semaines)) {
        const TypeIndicesParGenreRessource liees = RessourcesLieesAbsenceFP(slot, absence);
        for (std::size_t g = 0; g < liees.size(); ++g)
            for (const std::uint32_t r : liees[g])
                ajouter(TypeGenreRessource(g), r);
    }
}

// ---- What an absence does to a course it covers in part ----

void TEmploiDuTempsParSemaine::TraiterAbsenceAnnulation(bool Creer, std::uint32_t Cours, const TDomaine& Semaines,
                                                        std::uint32_t Absence, bool PartieAbsente) {
    const int slot = NumeroBase();
    TNetAbsence* absences = AbsencesFP(slot);
    TArticleAbsence a{};
    if (absences == nullptr || !absences->LireAbsence(Absence, a)) return;
    std::uint32_t debut = 0, fin = 0;
    std::int32_t semaineDebut = 0, semaineFin = 0;
    if (!PlacesSemaineDeAbsence(a, debut, fin, semaineDebut, semaineFin, slot)) return;
    const std::uint32_t finSemaine = NONPLACE(slot) > 0 ? NONPLACE(slot) - 1 : 0;
    // The parts of the course outside the absence, on its first and last weeks.
    if (semaineDebut == semaineFin) {
        if (TDomaine::Contient(semaineDebut, Semaines)) CouperAutour(Creer, Cours, debut, semaineDebut, fin);
    } else {
        if (TDomaine::Contient(semaineDebut, Semaines)) CouperAutour(Creer, Cours, debut, semaineDebut, finSemaine);
        if (TDomaine::Contient(semaineFin, Semaines)) CouperAutour(Creer, Cours, 0, semaineFin, fin);
    }
    if (!PartieAbsente) return;
    // The covered part, without the absent resources.
    const auto uneSemaine = [](std::int32_t w) {
        TDomaine d{};
        TDomaine::Inclure(d, w);
        return d;
    };
    if (semaineDebut == semaineFin) {
        if (TDomaine::Contient(semaineDebut, Semaines))
            RemplacerPlages(Creer, Cours, Absence, fin, debut, uneSemaine(semaineDebut));
        return;
    }
    if (TDomaine::Contient(semaineDebut, Semaines))
        RemplacerPlages(Creer, Cours, Absence, finSemaine, debut, uneSemaine(semaineDebut));
    if (TDomaine::Contient(semaineFin, Semaines))
        RemplacerPlages(Creer, Cours, Absence, fin, 0, uneSemaine(semaineFin));
    TDomaine milieu{};
    for (std::int32_t w = semaineDebut + 1; w < semaineFin; ++w)
        if (TDomaine::Contient(w, Semaines)) TDomaine::Inclure(milieu, w);
    if (MotFP(milieu) != 0) RemplacerPlages(Creer, Cours, Absence, finSemaine, 0, milieu);
}

void TEmploiDuTempsParSemaine::CouperAutour(bool Creer, std::uint32_t Cours, std::uint32_t Debut,
                                            std::int32_t Semaine, std::uint32_t Fin) {
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursFP(slot, Cours, c)) return;
    const std::uint32_t s = TCours::PlaceAbsolueArticle(c, slot);
    const std::uint32_t e = s + c.Duree;
    // Nothing when the cut misses the course or covers it whole.
    if (Fin < s || Debut >= e || (Debut <= s && Fin + 1 >= e)) return;
    TDomaine semaine{};
    TDomaine::Inclure(semaine, Semaine);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> parties; // place, length
    if (s < Debut) parties.emplace_back(s, Debut - s);
    if (Fin + 1 < e) parties.emplace_back(std::max(Fin + 1, s), e - std::max(Fin + 1, s));
    for (const auto& [place, duree] : parties) {
        try {
            if (Creer) {
                CreerSubstitutPlace(Cours, semaine, false, false, false, duree, place, semaine);
            } else {
                TGardeBaseCourante gardeBase;
                AffecterBaseCourante(slot);
                const std::uint32_t modele = CreerCoursTemporaire(Cours, semaine, duree, semaine);
                if (modele == 0) continue;
                SupprimerSubstitutsIdentiques(Cours, modele, duree, place, semaine);
                SupprimerCoursTemporaire(modele);
            }
        } catch (const std::exception&) {
            // One piece that cannot be kept does not stop the others.
        }
    }
}

void TEmploiDuTempsParSemaine::RemplacerPlages(bool Creer, std::uint32_t Cours, std::uint32_t Absence,
                                               std::uint32_t Fin, std::uint32_t Debut, const TDomaine& Semaines) {
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursFP(slot, Cours, c)) return;
    const std::uint32_t s = TCours::PlaceAbsolueArticle(c, slot);
    Debut = std::max(Debut, s);
    Fin = std::min(Fin + 1, s + c.Duree);
    if (Fin <= Debut) return;
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(slot);
    const std::uint32_t temporaire = CreerCoursTemporaire(Cours, Semaines, Fin - Debut, Semaines);
    if (temporaire == 0) return;
    try {
        RetirerRelationsDeRessources(temporaire, RessourcesLieesAbsenceFP(slot, Absence));
        if (Creer) {
            std::uint32_t cours = Cours;
            CreerSubstitut(cours, temporaire, Semaines, false, Debut);
        } else {
            SupprimerSubstitutsIdentiques(Cours, temporaire, Fin - Debut, Debut, Semaines);
        }
    } catch (const std::exception&) {
        // The covered part stays cancelled.
    }
    SupprimerCoursTemporaire(temporaire);
}

bool TEmploiDuTempsParSemaine::SubstitutPartielPossible(std::uint32_t Cours, std::uint32_t Absence) const {
    const int slot = NumeroBase();
    TNetAbsence* absences = AbsencesFP(slot);
    TArticleAbsence a{};
    if (absences == nullptr || !absences->LireAbsence(Absence, a)) return false;
    if (a.Genre == TypeGenreRessource::Professeur && !EstEnCoEnseignement(Cours)) return false;
    const TypeIndicesParGenreRessource absentes = RessourcesLieesAbsenceFP(slot, Absence);
    const bool classes = a.Genre == TypeGenreRessource::Classe || a.Genre == TypeGenreRessource::PartieDivision;
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    if (relations == nullptr || relations->Handle() == nullptr) return false;
    bool toutesAbsentes = true;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        const bool concernee = classes ? (r.GenreRessource == TypeGenreRessource::Classe ||
                                          r.GenreRessource == TypeGenreRessource::PartieDivision)
                                       : r.GenreRessource == a.Genre;
        if (!concernee || std::size_t(r.GenreRessource) >= absentes.size()) return false;
        const auto& v = absentes[std::size_t(r.GenreRessource)];
        if (std::find(v.begin(), v.end(), r.Composante) == v.end()) toutesAbsentes = false;
        return !toutesAbsentes;
    });
    return !toutesAbsentes;
}

// ---- Moving cancellations and substitutes to another course ----

IResultat TEmploiDuTempsParSemaine::TransfererAnnulations(std::uint32_t Source, std::uint32_t Cible, bool Retirer,
                                                          const TDomaine& Semaines) {
    const int slot = NumeroBase();
    TNetAnnulationCours* annulations = TableDeSlot(HandlesAnnulationCours, slot);
    if (annulations == nullptr || annulations->Handle() == nullptr) return nullptr;
    TGardeMiseAJourParSemaine miseAJour(*this);
    std::vector<std::uint32_t> liste;
    std::vector<std::pair<std::int32_t, std::uint64_t>> donnees;
    for (const std::uint32_t n : annulations->AnnulationsDuCours(Source)) {
        const TArticleAnnulationCours a = annulations->Article(n);
        if (const std::uint64_t q = MotFP(a.DomaineAnnulation) & MotFP(Semaines); q != 0) {
            liste.push_back(n);
            donnees.emplace_back(a.CauseAnnulation, q);
        }
    }
    for (const auto& [cause, q] : donnees) {
        IResultat r;
        AnnulerSurCauseFP(slot, Cible, DomaineDeMot(q), cause, r);
        if (EstEchec(r)) {
            SetDernierResultat(r);
            return r;
        }
    }
    if (Retirer && !liste.empty()) {
        TOrdreModifierDomainesAnnulationCours ordre(slot, liste, TDomaine{}, Semaines);
        if (IResultat r = ordre.Executer(); EstEchec(r)) {
            SetDernierResultat(r);
            return r;
        }
    }
    return nullptr;
}

IResultat TEmploiDuTempsParSemaine::TransfererModifications(std::uint32_t Source, std::uint32_t Cible,
                                                            const TDomaine& Semaines) {
    const int slot = NumeroBase();
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(slot);
    TGardeMiseAJourParSemaine miseAJour(*this);
    const auto echec = [this](IResultat r) {
        SetDernierResultat(r);
        return r;
    };
    // 1. The cancellations: an absence's is not copied, the target's own absences cancel it below.
    if (TNetAnnulationCours* annulations = TableDeSlot(HandlesAnnulationCours, slot);
        annulations != nullptr && annulations->Handle() != nullptr) {
        std::vector<TArticleAnnulationCours> source;
        std::vector<std::uint32_t> numeros;
        for (const std::uint32_t n : annulations->AnnulationsDuCours(Source))
            if ((MotFP(annulations->Article(n).DomaineAnnulation) & MotFP(Semaines)) != 0) {
                numeros.push_back(n);
                source.push_back(annulations->Article(n));
            }
        if (!numeros.empty()) {
            TOrdreModifierDomainesAnnulationCours ordre(slot, numeros, TDomaine{}, Semaines);
            if (IResultat r = ordre.Executer(); EstEchec(r)) return echec(r);
        }
        for (const TArticleAnnulationCours& a : source) {
            if (AbsenceDeCause(a.CauseAnnulation) != 0) continue;
            IResultat r;
            AnnulerSurCauseFP(slot, Cible, DomaineDeMot(MotFP(a.DomaineAnnulation) & MotFP(Semaines)),
                              a.CauseAnnulation, r);
            if (EstEchec(r)) return echec(r);
        }
    }
    // 2. The target's absences (a parent through its children).
    if (TNetAbsence* absences = AbsencesFP(slot)) {
        std::vector<std::uint32_t> cibles{Cible};
        TArticleCours c{};
        if (LireCoursFP(slot, Cible, c) && c.Parente == TypeParenteCours::CoursPere)
            cibles = CoursFilsSelonLiens(*NetBaseNumero(slot), Cible);
        for (const std::uint32_t x : cibles) {
            TArticleCours a{};
            if (!LireCoursFP(slot, x, a)) continue;
            const TOccurrenceCoursAbsence occurrence{TCours::PlaceAbsolueArticle(a, slot), a.Duree, a.Periode,
                                                     a.DomaineCours};
            AnnulerOccurrencePourAbsences(*absences, x, occurrence);
        }
    }
    // 3. The substitutes stand for the target on those weeks.
    TNetRelationCoursSubstitut* substituts = TableDeSlot(HandlesRelationCoursSubstitut, slot);
    if (substituts == nullptr || substituts->Handle() == nullptr) return nullptr;
    std::vector<TArticleRelationCoursSubstitut> liens;
    std::vector<std::uint32_t> numeros;
    for (const std::uint32_t n : substituts->RelationsDuNormal(Source))
        if ((MotFP(substituts->Article(n).Domaine) & MotFP(Semaines)) != 0) {
            numeros.push_back(n);
            liens.push_back(substituts->Article(n));
        }
    for (std::size_t i = 0; i < liens.size(); ++i) {
        const TArticleRelationCoursSubstitut& lien = liens[i];
        const TDomaine q = DomaineDeMot(MotFP(lien.Domaine) & MotFP(Semaines));
        std::uint32_t compacte = lien.NumeroCoursSubstitut;
        if ((MotFP(lien.Domaine) & ~MotFP(Semaines)) != 0) {
            TOrdreModifierDomaineRelationsCoursSubstitut ordre(slot, {numeros[i]}, Semaines, TDomaine{});
            if (IResultat r = ordre.Executer(); EstEchec(r)) return echec(r);
            compacte = DetacherSemainesSubstitut(lien.NumeroCoursSubstitut, q, Cible);
            if (compacte == 0) break;
        } else {
            TOrdreModifierDomaineRelationsCoursSubstitut ordre(slot, {numeros[i]}, MasqueDomaine, TDomaine{});
            if (IResultat r = ordre.Executer(); EstEchec(r)) return echec(r);
            CreerRelationSubstitut(Cible, lien.NumeroCoursSubstitut, q);
        }
        CompacterSubstitut(compacte);
    }
    return nullptr;
}
