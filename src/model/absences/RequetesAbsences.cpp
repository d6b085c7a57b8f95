#include "model/absences/RequetesAbsences.h"

#include "core/Conteneurs.h"
#include "database/BasesOuvertes.h"
#include "database/WinNetBase.h"
#include "model/absences/OrdresZEF_Absence.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/absences/WinRelationAbsenceProf.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>

namespace {

int SlotDeTableAbsences(const TNetAbsence& t) {
    const int slot = t.Base().NumeroSlot();
    return slot >= 0 && slot < NombreSlotsInfosBase ? slot : -1;
}

bool EstGenreSortie(TypeGenreRessource g) {
    return g == TypeGenreRessource::Groupe || g == TypeGenreRessource::Classe ||
           g == TypeGenreRessource::PartieDivision;
}

std::uint32_t ClasseDePartieAbsente(TNetAbsence& t, std::uint32_t partie) {
    TNetPartieDeClasse* parties = TablePartieDeClasse(t.Base());
    return parties != nullptr ? parties->ClasseDePartieDeClasse(partie) : 0;
}

// Some absence of the resource alone passes the test.
template <class F>
bool UneAbsenceDeRessource(TNetAbsence& t, TypeGenreRessource g, std::uint32_t r, F&& test) {
    for (const std::uint32_t n : t.ListerAbsencesDeRessource(g, r))
        if (test(t.Article(n))) return true;
    return false;
}

template <class F>
bool AbsenteSelonAbsences(TNetAbsence& t, TypeGenreRessource g, std::uint32_t r, bool avecClasse, F&& test) {
    if (!GestionAbsences() || t.Handle() == nullptr) return false;
    if (UneAbsenceDeRessource(t, g, r, test)) return true;
    if (g != TypeGenreRessource::PartieDivision || !avecClasse) return false;
    const std::uint32_t classe = ClasseDePartieAbsente(t, r);
    return classe != 0 && UneAbsenceDeRessource(t, TypeGenreRessource::Classe, classe, test);
}

bool DansFrequence(const TypeInfosBase& I, TypePeriodeCours periode, int semaine) {
    if (periode == TypePeriodeCours::SemaineA) return TDomaine::Contient(semaine, I.DomainesFrequences[1]);
    if (periode == TypePeriodeCours::SemaineB) return TDomaine::Contient(semaine, I.DomainesFrequences[2]);
    return true;
}

TDomaine IntersectionDomaines(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c);
    return c;
}

bool EstVideAbsences(const TDomaine& d) {
    return (MotDomaine(d) & MotMasqueDomaine) == 0;
}

} // namespace

bool& GestionAbsences() {
    static bool active = true;
    return active;
}

bool BornesDeAbsence(std::uint32_t Absence, std::int32_t& Premiere, std::int32_t& Derniere) {
    TNetBase* base = NetBaseCourante();
    TNetAbsence* t = base != nullptr ? TableAbsence(*base) : nullptr;
    TArticleAbsence a;
    if (t == nullptr || !t->LireAbsence(Absence, a)) return false;
    Premiere = std::int32_t(a.PlaceDebut);
    Derniere = std::int32_t(a.PlaceFin);
    return true;
}

bool SontAbsencesContinues(const TArticleAbsence& R, const TArticleAbsence& Q, int NumeroBase) {
    if (R.Motif != Q.Motif || R.Genre != Q.Genre || R.Ressource != Q.Ressource) return false;
    if (std::uint64_t(R.PlaceFin) + 1 == Q.PlaceDebut) return true;
    const TypeInfosBase& I = InfosGrille(NumeroBase);
    const std::uint32_t d = I.PlacesParJour;
    if (d == 0 || R.PlaceFin % d != I.DernierePlaceJour || Q.PlaceDebut % d != 0) return false;
    const std::uint64_t jourR = R.PlaceFin / d;
    const std::uint64_t jourQ = Q.PlaceDebut / d;
    if (jourQ <= jourR) return false;
    // A week has seven days: past them without an open day, there is none.
    for (std::uint64_t jour = jourR + 1; jour <= jourR + 7; ++jour)
        if (JourOuvre(I, int(jour % 7))) return jour >= jourQ;
    return true;
}

bool ParcourirAbsences(TNetAbsence& Table, int Index, const TActionAbsence& Action) {
    if (Table.Handle() == nullptr) return false;
    XiGardeCourant garde(*Table.Handle());
    for (const std::uint32_t n : Table.Handle()->XiListerNumeros(Index))
        if (Table.Handle()->XiLire(n) && Action(n)) return true;
    return false;
}

bool ParcourirAbsencesDeMotif(TNetAbsence& Table, std::uint32_t Motif, const TActionAbsence& Action) {
    return ParcourirAbsences(Table, 0,
                             [&](std::uint32_t n) { return Table.Courant().Motif == Motif && Action(n); });
}

std::vector<std::uint32_t> ListerAbsencesDeMotif(TNetAbsence& Table, std::uint32_t Motif) {
    std::vector<std::uint32_t> numeros;
    ParcourirAbsencesDeMotif(Table, Motif, [&](std::uint32_t n) {
        numeros.push_back(n);
        return false;
    });
    return numeros;
}

std::vector<std::uint32_t> ListerAbsencesDeRessourceParMotif(TNetAbsence& Table, TypeGenreRessource Genre,
                                                             std::uint32_t Ressource) {
    std::vector<std::uint32_t> numeros;
    if (Table.Handle() == nullptr) return numeros;
    for (const std::uint32_t n : Table.Handle()->XiListerNumeros(2)) {
        const TArticleAbsence a = Table.Article(n);
        if (a.Genre == Genre && a.Ressource == Ressource) numeros.push_back(n);
    }
    return numeros;
}

bool ParcourirAbsencesDeRessource(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                  const TActionAbsence& Action, std::uint32_t Options, int Ordre) {
    if (Table.Handle() == nullptr) return false;
    TGenreRessourceEtNumeroDynArray liees;
    {
        TGardeBaseCourante gardeBase;
        AffecterBaseCourante(SlotDeTableAbsences(Table) >= 0 ? SlotDeTableAbsences(Table)
                                                             : NumeroBaseCourante());
        const bool avecComposantes = (Options & 2u) != 0 && Genre != TypeGenreRessource::PartieDivision;
        ListerRessourcesLiees(Genre, Ressource, avecComposantes, (Options & 1u) != 0, false, false, liees);
    }
    XiGardeCourant garde(*Table.Handle());
    for (const TGenreRessourceEtNumero& r : liees) {
        const auto g = TypeGenreRessource(r.Genre);
        const std::vector<std::uint32_t> absences =
            Ordre == 1 ? Table.ListerAbsencesDeRessource(g, r.Numero)
                       : ListerAbsencesDeRessourceParMotif(Table, g, r.Numero);
        for (const std::uint32_t n : absences)
            if (Table.Handle()->XiLire(n) && Action(n)) return true;
    }
    return false;
}

bool ParcourirAbsencesDeRessourceCourante(TNetAbsence& Table, TypeGenreRessource Genre,
                                          const TActionAbsence& Action, int Ordre) {
    TNetXi* ressources = TableDeRessourceAbsente(Table.Base(), Genre);
    if (ressources == nullptr || ressources->Handle() == nullptr) return false;
    const std::uint32_t courante = ressources->Handle()->XiNumeroCourant();
    return courante != 0 && ParcourirAbsencesDeRessource(Table, Genre, courante, Action, 0, Ordre);
}

bool ParcourirAbsencesDuMotifCourant(TNetAbsence& Table, const TActionAbsence& Action) {
    TNetMotifAbsence* motifs = TableMotifAbsence(Table.Base());
    if (motifs == nullptr || motifs->Handle() == nullptr) return false;
    const std::uint32_t courant = motifs->Handle()->XiNumeroCourant();
    return courant != 0 && ParcourirAbsencesDeMotif(Table, courant, Action);
}

bool ParcourirAbsencesProfesseurCourantParSemaine(TNetAbsence& Table, const TActionAbsence& Action) {
    TNetXi* profs = TableDeRessourceAbsente(Table.Base(), TypeGenreRessource::Professeur);
    if (profs == nullptr || profs->Handle() == nullptr) return false;
    const std::uint32_t courant = profs->Handle()->XiNumeroCourant();
    return courant != 0 && ParcourirAbsencesProfesseurParSemaine(Table, courant, Action);
}

bool ParcourirAbsencesProfesseurParSemaine(TNetAbsence& Table, std::uint32_t Professeur,
                                           const TActionAbsence& Action) {
    if (Table.Handle() == nullptr) return false;
    const std::uint64_t n = NombrePlacesSemaine(SlotDeTableAbsences(Table));
    XiGardeCourant garde(*Table.Handle());
    for (const std::uint32_t numero :
         Table.ListerAbsencesDeRessource(TypeGenreRessource::Professeur, Professeur)) {
        if (!Table.Handle()->XiLire(numero)) continue;
        const TArticleAbsence a = Table.Courant();
        if (n == 0 || a.PlaceDebut / n == a.PlaceFin / n) {
            if (Action(numero)) return true;
            continue;
        }
        for (std::uint64_t debut = a.PlaceDebut; debut <= a.PlaceFin;) {
            const std::uint64_t finSemaine = (debut / n + 1) * n - 1;
            TArticleAbsence piece = a;
            piece.PlaceDebut = std::uint32_t(debut);
            piece.PlaceFin = std::uint32_t(std::min<std::uint64_t>(finSemaine, a.PlaceFin));
            Table.Courant() = piece;
            const bool stop = Action(numero);
            Table.Courant() = a;
            if (stop) return true;
            debut = finSemaine + 1;
        }
    }
    return false;
}

bool RessourceAbsenteSurPlage(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                              std::uint32_t X, bool AvecClasse, std::uint32_t Y) {
    return AbsenteSelonAbsences(Table, Genre, Ressource, AvecClasse, [X, Y](const TArticleAbsence& a) {
        return a.PlaceDebut <= X && Y <= a.PlaceFin;
    });
}

bool RessourceAbsenteEnPartieSurPlage(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                      std::uint32_t X, bool AvecClasse, std::uint32_t Y) {
    return AbsenteSelonAbsences(Table, Genre, Ressource, AvecClasse, [X, Y](const TArticleAbsence& a) {
        return a.PlaceDebut <= Y && X <= a.PlaceFin;
    });
}

bool RessourceAbsentePendantCours(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                  std::uint32_t Cours, std::int32_t Semaine) {
    TNetCours* cours = TableCours(Table.Base());
    if (cours == nullptr || cours->Handle() == nullptr || !cours->Handle()->XiExiste(Cours)) return false;
    const TArticleCours c = cours->Article(Cours);
    const int slot = SlotDeTableAbsences(Table);
    const std::int32_t x = PlaceAbsolueSemaine(c.Place, Semaine, slot);
    const std::int32_t y = PlaceAbsolueSemaine(c.Place + (c.Duree > 0 ? c.Duree - 1 : 0), Semaine, slot);
    if (x < 0 || y < 0) return false;
    return RessourceAbsenteSurPlage(Table, Genre, Ressource, std::uint32_t(x), true, std::uint32_t(y)) ||
           RessourceAbsenteEnPartieSurPlage(Table, Genre, Ressource, std::uint32_t(x), true,
                                            std::uint32_t(y));
}

bool AbsencesRessourcePendantOccurrence(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                        const TOccurrenceCoursAbsence& Occurrence,
                                        TAssociationCardinalDomaine* Association) {
    if (Table.Handle() == nullptr) return false;
    const int slot = SlotDeTableAbsences(Table);
    const TypeInfosBase& I = InfosGrille(slot);
    const std::vector<std::uint32_t> absences = Table.ListerAbsencesDeRessource(Genre, Ressource);
    if (absences.empty()) return false;
    bool trouve = false;
    for (int w = 1; w <= 55; ++w) {
        if (!TDomaine::Contient(w, Occurrence.Domaine) || !DansFrequence(I, Occurrence.Periode, w)) continue;
        const std::int64_t x = PlaceAbsolueSemaine(Occurrence.Place, w, slot);
        const std::int64_t y = PlaceAbsolueSemaine(Occurrence.Place + Occurrence.Duree, w, slot);
        for (const std::uint32_t n : absences) {
            const TArticleAbsence a = Table.Article(n);
            if (std::int64_t(a.PlaceFin) < x || std::int64_t(a.PlaceDebut) >= y) continue;
            if (Association == nullptr) return true;
            trouve = true;
            TDomaine resultat{};
            Association->AjouterSemaine(n, w, resultat);
        }
    }
    return trouve;
}

bool AbsencesPendantOccurrence(TNetAbsence& Table, std::uint32_t Cours,
                               const TOccurrenceCoursAbsence& Occurrence,
                               TAssociationCardinalDomaine* Association) {
    if (!GestionAbsences()) return false;
    INetBaseTables& base = Table.Base();
    TNetCours* cours = TableCours(base);
    if (cours == nullptr || cours->Handle() == nullptr || !cours->Handle()->XiExiste(Cours)) return false;
    const TArticleCours c = cours->Article(Cours);
    bool resultat = false;
    if (c.Parente == TypeParenteCours::CoursPere) {
        TNetRelationCours* parentes = TableRelationCours(base);
        if (parentes == nullptr) return false;
        const TypeInfosBase& I = InfosGrille(SlotDeTableAbsences(Table));
        const std::uint32_t fin = Occurrence.Place + Occurrence.Duree;
        for (const std::uint32_t fils : parentes->CoursFilsDe(Cours)) {
            if (!cours->Handle()->XiExiste(fils)) continue;
            const TArticleCours f = cours->Article(fils);
            TOccurrenceCoursAbsence o;
            o.Place = f.Place + Occurrence.Place;
            o.Duree = o.Place >= fin ? 0 : std::min(f.Duree, fin - o.Place);
            if (f.Periode == TypePeriodeCours::SemaineAB || c.Periode == TypePeriodeCours::SemaineQ ||
                f.Periode == Occurrence.Periode) {
                o.Periode = Occurrence.Periode;
                o.Domaine = Occurrence.Domaine;
            } else if (Occurrence.Periode == TypePeriodeCours::SemaineAB &&
                       (f.Periode == TypePeriodeCours::SemaineA || f.Periode == TypePeriodeCours::SemaineB)) {
                o.Periode = f.Periode;
                o.Domaine = IntersectionDomaines(
                    Occurrence.Domaine,
                    I.DomainesFrequences[f.Periode == TypePeriodeCours::SemaineA ? 1 : 2]);
            } else {
                continue;
            }
            if (AbsencesPendantOccurrence(Table, fils, o, Association)) {
                resultat = true;
                if (Association == nullptr) return true;
            }
        }
        return resultat;
    }
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    if (relations == nullptr) return false;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        const TDomaine semaines = IntersectionDomaines(Occurrence.Domaine, r.DomaineRelation);
        if (EstVideAbsences(semaines)) return false;
        TOccurrenceCoursAbsence o = Occurrence;
        o.Domaine = semaines;
        bool absente =
            AbsencesRessourcePendantOccurrence(Table, r.GenreRessource, r.Composante, o, Association);
        if (!absente && r.GenreRessource == TypeGenreRessource::PartieDivision) {
            const std::uint32_t classe = ClasseDePartieAbsente(Table, r.Composante);
            absente = classe != 0 && AbsencesRessourcePendantOccurrence(Table, TypeGenreRessource::Classe,
                                                                        classe, o, Association);
        }
        resultat = resultat || absente;
        return absente && Association == nullptr;
    });
    return resultat;
}

void AnnulerOccurrencePourAbsences(TNetAbsence& Table, std::uint32_t Cours,
                                   const TOccurrenceCoursAbsence& Occurrence) {
    TAssociationCardinalDomaine parAbsence;
    if (!AbsencesPendantOccurrence(Table, Cours, Occurrence, &parAbsence)) return;
    const auto& annuler = ServicesCoursAbsences().AnnulerCoursPourAbsence;
    if (!annuler) return;
    quint32 absence = 0;
    TDomaine semaines{};
    for (bool encore = parAbsence.Premier(absence, semaines); encore;
         encore = parAbsence.Suivant(absence, semaines))
        annuler(Table, Cours, semaines, absence);
}

bool ClassesDuCoursAbsentes(TNetAbsence& Table, std::uint32_t Cours, std::uint32_t PlaceGrille,
                            std::int32_t Semaine) {
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(Table.Base());
    if (relations == nullptr) return false;
    const std::int32_t x = PlaceAbsolueSemaine(PlaceGrille, Semaine, SlotDeTableAbsences(Table));
    if (x < 0) return false;
    bool uneClasse = false;
    const bool presente = relations->ParcourirRelationsDeCours(
        Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            if (r.GenreRessource != TypeGenreRessource::Classe &&
                r.GenreRessource != TypeGenreRessource::PartieDivision)
                return false;
            if (!TDomaine::Contient(Semaine, r.DomaineRelation)) return false;
            uneClasse = true;
            return !RessourceAbsenteSurPlage(Table, r.GenreRessource, r.Composante, std::uint32_t(x), true,
                                             std::uint32_t(x));
        });
    return uneClasse && !presente;
}

bool ClassesDuCoursAbsentesSemaines(TNetAbsence& Table, std::uint32_t Cours, std::uint32_t PlaceGrille,
                                    const TDomaine& Semaines) {
    if (EstVideAbsences(Semaines)) return false;
    for (int w = 1; w <= 52; ++w)
        if (TDomaine::Contient(w, Semaines) && !ClassesDuCoursAbsentes(Table, Cours, PlaceGrille, w))
            return false;
    return true;
}

bool AccompagneAbsence(TNetAbsence& Table, std::uint32_t T, std::uint32_t C, bool VerifierRelation) {
    TArticleAbsence t, c;
    if (!Table.LireAbsence(T, t) || !Table.LireAbsence(C, c)) return false;
    if (!EstGenreSortie(c.Genre) || t.Genre != TypeGenreRessource::Professeur) return false;
    if (t.PlaceDebut > c.PlaceDebut || c.PlaceFin > t.PlaceFin || t.Motif != c.Motif) return false;
    TNetMotifAbsence* motifs = TableMotifAbsence(Table.Base());
    if (motifs == nullptr || motifs->StatutMotif(c.Motif, TypeGenreRessource::Professeur) !=
                                 std::uint8_t(TypeStatutMotif::Accompagnateur))
        return false;
    if (!VerifierRelation) return true;
    TNetRelationAbsenceProf* relations = TableRelationAbsenceProf(Table.Base());
    return relations != nullptr && relations->RelationAbsenceProfExiste(C, t.Ressource);
}

bool AccompagneSeulementAbsence(TNetAbsence& Table, std::uint32_t T, std::uint32_t C, bool VerifierRelation) {
    if (!AccompagneAbsence(Table, T, C, VerifierRelation)) return false;
    for (const std::uint32_t autre : Table.Handle()->XiListerNumeros(5))
        if (autre != C && EstGenreSortie(Table.Article(autre).Genre) &&
            AccompagneAbsence(Table, T, autre, VerifierRelation))
            return false;
    return true;
}

bool ProfesseurAccompagne(TNetAbsence& Table, std::uint32_t Professeur, std::uint32_t C,
                          bool VerifierRelation) {
    TArticleAbsence c;
    if (Table.Handle() == nullptr || !Table.LireAbsence(C, c) || !EstGenreSortie(c.Genre)) return false;
    XiGardeCourant garde(*Table.Handle());
    if (!Table.ChercherAbsenceContenant(TypeGenreRessource::Professeur, Professeur, c.PlaceDebut))
        return false;
    return AccompagneAbsence(Table, Table.Handle()->XiNumeroCourant(), C, VerifierRelation);
}

std::vector<std::uint32_t> ListerProfesseursAccompagnateurs(TNetAbsence& Table, std::uint32_t C,
                                                            bool VerifierRelation) {
    std::vector<std::uint32_t> profs;
    TNetXi* professeurs = Table.Base().TableXi(QStringLiteral("PROFESSEUR"));
    if (professeurs == nullptr || professeurs->Handle() == nullptr) return profs;
    for (const std::uint32_t p : professeurs->Handle()->XiListerNumeros(0))
        if (ProfesseurAccompagne(Table, p, C, VerifierRelation)) profs.push_back(p);
    return profs;
}

std::vector<std::uint32_t> ListerAbsencesAccompagnantes(TNetAbsence& Table, std::uint32_t C,
                                                        const std::vector<std::uint32_t>* Exclus) {
    std::vector<std::uint32_t> absences;
    if (Table.Handle() == nullptr) return absences;
    for (const std::uint32_t t : Table.Handle()->XiListerNumeros(5)) {
        const TArticleAbsence a = Table.Article(t);
        if (a.Genre != TypeGenreRessource::Professeur) continue;
        if (Exclus != nullptr && std::find(Exclus->begin(), Exclus->end(), a.Ressource) != Exclus->end())
            continue;
        if (AccompagneSeulementAbsence(Table, t, C, true)) absences.push_back(t);
    }
    return absences;
}

std::int64_t PlaceAbsolueCoursSemaine(std::int32_t Semaine, std::uint32_t PlaceGrille, int NumeroBase) {
    const TypeInfosBase& I = InfosGrille(NumeroBase);
    const std::uint32_t placeSemaine = PlaceSemaineDePlaceOuvree(I, PlaceGrille);
    const std::uint32_t p = I.PlacesParJour == 0 ? 1 : I.PlacesParJour;
    return std::int64_t(Semaine - 1) * NombrePlacesSemaine(NumeroBase) + std::int64_t(placeSemaine / p) * p +
           placeSemaine % p;
}
