#include "model/cours/OutilSubstitut.h"

#include "model/absences/OrdresZEF_Absence.h"
#include "model/absences/PlacesAbsences.h"
#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/calendrier/WinJourFerie.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinExtra.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <cmath>

TAnnulerAnnulation& AnnulerAnnulationAvecAbsences() {
    static TAnnulerAnnulation annuler;
    return annuler;
}

namespace {

TNetCours* TableDesCoursOutil() {
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    return base != nullptr ? TableCours(*base) : nullptr;
}

bool LireCoursOutil(std::uint32_t n, TArticleCours& a) {
    TNetCours* t = TableDesCoursOutil();
    return t != nullptr && n != 0 && t->LireArticle(n, a);
}

TEmploiDuTempsParSemaine& EdtOutil() {
    return TEmploiDuTempsParSemaine::DeBase(NumeroBaseCourante());
}

bool EstSubstitutOutil(const TArticleCours& a) {
    return a.StatutCours == TypeStatutCours::EnseignementRemplacement ||
           a.StatutCours == TypeStatutCours::EnseignementAnnule ||
           a.StatutCours == TypeStatutCours::EnseignementPermanence;
}

bool SeRencontrentOutil(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c);
    return TDomaine::NombreSemaines(c) != 0;
}

TDomaine InterOutil(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c);
    return c;
}

// The entries of an association, in key order.
std::vector<std::pair<std::uint32_t, TDomaine>> EntreesOutil(TAssociationCardinalDomaine& association) {
    std::vector<std::pair<std::uint32_t, TDomaine>> entrees;
    quint32 cle = 0;
    TDomaine semaines{};
    for (bool encore = association.Premier(cle, semaines); encore; encore = association.Suivant(cle, semaines))
        entrees.emplace_back(cle, semaines);
    return entrees;
}

// The substitutes of ListerSubstituts(Cours, Semaines, without code 1) covering Place (-1: any).
std::vector<TArticleCours> SubstitutsCouvrantOutil(std::uint32_t cours, const TDomaine& semaines, std::int32_t place,
                                              std::vector<std::uint32_t>* numeros = nullptr) {
    std::vector<TArticleCours> resultat;
    for (const std::uint32_t s : TOutilSubstitut::ListerSubstituts(cours, semaines, FiltreSubstitutsSansCode1)) {
        TArticleCours a;
        if (!LireCoursOutil(s, a)) continue;
        if (place >= 0 && (std::uint32_t(place) < a.Place || std::uint32_t(place) >= a.Place + a.Duree)) continue;
        resultat.push_back(a);
        if (numeros != nullptr) numeros->push_back(s);
    }
    return resultat;
}

// Over the covering substitutes: one satisfies the test; with Tous, at least one and all of them.
template <class Test>
bool SurSubstitutsOutil(std::uint32_t cours, const TDomaine& semaines, std::int32_t place, bool tous, Test&& test) {
    std::vector<std::uint32_t> numeros;
    const std::vector<TArticleCours> substituts = SubstitutsCouvrantOutil(cours, semaines, place, &numeros);
    bool un = false;
    for (std::size_t i = 0; i < substituts.size(); ++i) {
        const bool ok = test(numeros[i], substituts[i]);
        if (tous && !ok) return false;
        if (!tous && ok) return true;
        un = un || ok;
    }
    return tous && un;
}

bool AFlagsOutil(std::uint16_t genre, std::uint16_t presents, std::uint16_t absents) {
    return (genre & presents) == presents && (genre & absents) == 0;
}

} // namespace

std::vector<std::uint32_t> TOutilSubstitut::ListerSubstituts(std::uint32_t Cours, const TDomaine& Semaines,
                                                             std::uint8_t Filtre) {
    std::vector<std::uint32_t> liste;
    if (RelationCoursSubstitutBaseCourante() == nullptr) return liste;
    for (const std::uint32_t s : ListerSubstitutsDeCours(Cours, Semaines)) {
        if ((Filtre & FiltreSubstitutsSansCode1) != 0 && EstSubstitutDeCode1(s, Semaines)) continue;
        if ((Filtre & FiltreSubstitutsSansPermanences) != 0) {
            TArticleCours a;
            if (LireCoursOutil(s, a) && a.StatutCours == TypeStatutCours::EnseignementPermanence) continue;
        }
        liste.push_back(s);
    }
    std::sort(liste.begin(), liste.end());
    liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
    return liste;
}

bool TOutilSubstitut::SansSubstitut(std::uint32_t Cours, const TDomaine& Semaines, std::uint8_t Filtre) {
    return ListerSubstituts(Cours, Semaines, Filtre).empty();
}

std::uint32_t TOutilSubstitut::DureeSubstituts(std::uint32_t Cours, const TDomaine& Semaines, std::uint8_t Filtre) {
    std::uint32_t total = 0;
    for (const std::uint32_t s : ListerSubstituts(Cours, Semaines, Filtre)) {
        TArticleCours a;
        if (LireCoursOutil(s, a)) total += a.Duree;
    }
    return total;
}

bool TOutilSubstitut::EstSubstitutDeCodes(std::uint32_t Cours, const TDomaine& Semaines, std::uint16_t Codes) {
    TArticleCours a;
    if (!LireCoursOutil(Cours, a) || a.StatutCours != TypeStatutCours::EnseignementRemplacement) return false;
    const std::uint8_t code = TEmploiDuTempsParSemaine::CodeSubstitution(EdtOutil().GenreSubstitution(Cours, Semaines));
    return code < 16 && (Codes & (1u << code)) != 0;
}

bool TOutilSubstitut::EstSubstitutDeCode1(std::uint32_t Cours, const TDomaine& Semaines) {
    return EstSubstitutDeCodes(Cours, Semaines, 1u << 1);
}

bool TOutilSubstitut::ListerRemplacants(std::set<std::uint32_t>& Liste, std::uint32_t Cours, bool Tous,
                                        const TDomaine& Semaines) {
    Liste.clear();
    std::set<std::uint32_t> matieres;
    std::multimap<std::uint32_t, std::uint32_t> table;
    EdtOutil().ListerRemplacements(Cours, Semaines, matieres, Liste, table, Tous ? 0 : 1);
    return !Liste.empty();
}

bool TOutilSubstitut::ARemplacants(std::uint32_t Cours, const TDomaine& Semaines, bool Tous) {
    std::set<std::uint32_t> liste;
    return ListerRemplacants(liste, Cours, Tous, Semaines);
}

QString TOutilSubstitut::TexteRemplacants(const std::set<std::uint32_t>& Liste) {
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    auto* profs = base != nullptr ? dynamic_cast<TNetProfesseur*>(base->TableXi(QStringLiteral("PROFESSEUR"))) : nullptr;
    if (profs == nullptr) return {};
    QStringList libelles;
    for (const std::uint32_t p : Liste)
        libelles << LibelleDeProfesseur(*profs, p, 3, false);
    return libelles.join(QStringLiteral(", "));
}

QString TOutilSubstitut::TexteSubstitution(std::uint32_t Cours, const TDomaine& Semaines) {
    std::set<std::uint32_t> remplacants;
    ListerRemplacants(remplacants, Cours, false, Semaines);
    QString s = TexteRemplacants(remplacants);
    const auto devant = [&s](const char* cle) {
        const QString texte = Traduire(QString::fromLatin1(cle));
        s = s.isEmpty() ? texte : texte + QStringLiteral(", ") + s;
    };
    if (EstMaintenu(Cours, Semaines, -1, false)) devant("WinOutilSubstitutMaintenu");
    if (EstEnPermanence(Cours, Semaines, -1, false)) devant("WinOutilSubstitutPermanence");
    return s;
}

bool TOutilSubstitut::EstEnPermanence(std::uint32_t Cours, const TDomaine& Semaines, std::int32_t Place, bool Tous) {
    return SurSubstitutsOutil(Cours, Semaines, Place, Tous, [](std::uint32_t, const TArticleCours& a) {
        return a.StatutCours == TypeStatutCours::EnseignementPermanence;
    });
}

bool TOutilSubstitut::EstEnPermanenceCourant(const TDomaine& Semaines, bool Tous, std::int32_t Place) {
    TNetCours* t = TableDesCoursOutil();
    return t != nullptr && t->Handle() != nullptr &&
           EstEnPermanence(t->Handle()->XiNumeroCourant(), Semaines, Place, Tous);
}

bool TOutilSubstitut::EstMaintenu(std::uint32_t Cours, const TDomaine& Semaines, std::int32_t Place, bool Tous) {
    return SurSubstitutsOutil(Cours, Semaines, Place, Tous, [&Semaines](std::uint32_t s, const TArticleCours&) {
        return AFlagsOutil(EdtOutil().GenreSubstitution(s, Semaines), SubstitutMemesClasses | SubstitutProfesseursInclus,
                      SubstitutMemesRessources);
    });
}

bool TOutilSubstitut::EstSubstitutRestreint(std::uint32_t Cours, const TDomaine& Semaines, std::int32_t Place,
                                            bool Tous) {
    return SurSubstitutsOutil(Cours, Semaines, Place, Tous, [&Semaines](std::uint32_t s, const TArticleCours&) {
        return AFlagsOutil(EdtOutil().GenreSubstitution(s, Semaines),
                      SubstitutMemeMatiere | SubstitutClassesIncluses | SubstitutProfesseursInclus,
                      SubstitutMemesRessources);
    });
}

bool TOutilSubstitut::SubstitutSansRessource(std::uint32_t Cours, const TDomaine& Semaines) {
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    if (relations == nullptr) return false;
    for (const std::uint32_t s : ListerSubstituts(Cours, Semaines, 0))
        if (!relations->ParcourirRelationsDeCours(s, [](std::uint32_t, const TArticleRelationCoursRessource&) {
                return true;
            }))
            return true;
    return false;
}

bool TOutilSubstitut::RessourcesAjouteesParSubstituts(std::array<std::vector<std::uint32_t>, 5>& Ressources,
                                                      std::uint32_t Cours, std::int64_t Substitut,
                                                      const TDomaine& Semaines) {
    for (auto& genre : Ressources)
        genre.clear();
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    TNetRelationCoursSubstitut* substitutions = RelationCoursSubstitutBaseCourante();
    if (relations == nullptr || substitutions == nullptr) return false;
    std::vector<std::uint32_t> substituts;
    if (Substitut >= 0)
        substituts.push_back(std::uint32_t(Substitut));
    else
        substituts = ListerSubstituts(Cours, Semaines, FiltreSubstitutsSansCode1);
    for (const std::uint32_t s : substituts) {
        const std::uint32_t lien = substitutions->NumeroRelation(Cours, s);
        if (lien == 0) continue;
        const TDomaine semaines = InterOutil(substitutions->Article(lien).Domaine, Semaines);
        if (TDomaine::NombreSemaines(semaines) == 0) continue;
        relations->ParcourirRelationsDeCours(s, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            const std::size_t genre = std::size_t(r.GenreRessource);
            if (genre >= Ressources.size() || !SeRencontrentOutil(r.DomaineRelation, semaines)) return false;
            const bool dejaLa = relations->ParcourirRelationsDeCours(
                Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& c) {
                    return c.GenreRessource == r.GenreRessource && c.Composante == r.Composante &&
                           SeRencontrentOutil(c.DomaineRelation, semaines);
                });
            if (!dejaLa) Ressources[genre].push_back(r.Composante);
            return false;
        });
    }
    bool une = false;
    for (auto& genre : Ressources) {
        std::sort(genre.begin(), genre.end());
        genre.erase(std::unique(genre.begin(), genre.end()), genre.end());
        une = une || !genre.empty();
    }
    return une;
}

bool TOutilSubstitut::RessourceDansCoursSemaine(std::uint32_t Cours, std::uint8_t Genre, std::uint8_t Semaine,
                                                std::uint32_t Place, std::uint32_t Ressource) {
    TArticleCours a;
    if (!LireCoursOutil(Cours, a) || Semaine < 1 || Semaine > 52 || !TDomaine::Contient(Semaine, a.DomaineCours) ||
        TDomaine::Contient(Semaine, EdtOutil().SemainesModifiees(Cours)))
        return false;
    const std::uint32_t debut = TCours::PlaceAbsolueArticle(a, NumeroBaseCourante());
    if (Place < debut || Place >= debut + a.Duree) return false;
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    return relations != nullptr &&
           relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
               return std::uint8_t(r.GenreRessource) == Genre && r.Composante == Ressource &&
                      TDomaine::Contient(Semaine, r.DomaineRelation);
           });
}

TDomaine TOutilSubstitut::SemainesEntreDates(std::uint32_t Cours, double DateDebut, double DateFin) {
    TDomaine resultat{};
    TArticleCours a;
    const int slot = NumeroBaseCourante();
    if (!LireCoursOutil(Cours, a) || slot < 0 || slot >= NombreSlotsInfosBase) return resultat;
    const TypeInfosBase& infos = InfosBaseDeSlot(slot);
    if (infos.PlacesParJour == 0) return resultat;
    const std::uint32_t place = TCours::PlaceAbsolueArticle(a, slot);
    const double debut = std::trunc(DateDebut);
    const double fin = std::trunc(DateFin);
    for (int w = 1; w <= 52; ++w) {
        if (!TDomaine::Contient(w, a.DomaineCours)) continue;
        const std::int32_t p = PlaceAbsolueSemaine(place, w, slot);
        if (p < 0) continue;
        const double jour = std::trunc(infos.PremiereDate) + double(std::uint32_t(p) / infos.PlacesParJour);
        if (debut <= jour && jour <= fin) TDomaine::Inclure(resultat, w);
    }
    return resultat;
}

TDomaine TOutilSubstitut::SemainesAnnulationEntreDates(std::uint32_t Annulation, double DateDebut, double DateFin) {
    TNetAnnulationCours* annulations = AnnulationCoursBaseCourante();
    TArticleAnnulationCours a{};
    if (annulations == nullptr || !annulations->LireArticle(Annulation, a)) return TDomaine{};
    return InterOutil(SemainesEntreDates(a.Cours, DateDebut, DateFin), a.DomaineAnnulation);
}

TDomaine TOutilSubstitut::SemainesModifieesEntreDates(std::uint32_t Cours, double DateDebut, double DateFin) {
    return InterOutil(SemainesEntreDates(Cours, DateDebut, DateFin), EdtOutil().SemainesModifiees(Cours));
}

void TOutilSubstitut::ListerModificationsEntreDates(TAssociationCardinalDomaine* Substituts,
                                                    TAssociationCardinalDomaine* Annulations, double DateDebut,
                                                    double DateFin) {
    TDomaine somme{};
    TNetCours* cours = TableDesCoursOutil();
    if (Substituts != nullptr && cours != nullptr && cours->Handle() != nullptr) {
        for (const std::uint32_t n : cours->TousLesNumeros()) {
            TArticleCours a;
            if (!cours->LireArticle(n, a) || !EstSubstitutOutil(a)) continue;
            const TDomaine w = SemainesEntreDates(n, DateDebut, DateFin);
            if (TDomaine::NombreSemaines(w) != 0) Substituts->AjouterDomaine(n, w, somme);
        }
    }
    TNetAnnulationCours* annulations = AnnulationCoursBaseCourante();
    if (Annulations != nullptr && annulations != nullptr && annulations->Handle() != nullptr) {
        for (const std::uint32_t n : annulations->TousLesNumeros()) {
            TArticleAnnulationCours a{};
            if (!annulations->LireArticle(n, a) || a.CauseAnnulation != CauseAnnulationManuelle) continue;
            const TDomaine w = SemainesAnnulationEntreDates(n, DateDebut, DateFin);
            if (TDomaine::NombreSemaines(w) != 0) Annulations->AjouterDomaine(n, w, somme);
        }
    }
}

IResultat TOutilSubstitut::SupprimerModifications(TAssociationCardinalDomaine* Substituts,
                                                  TAssociationCardinalDomaine* Annulations) {
    TEmploiDuTempsParSemaine& edt = EdtOutil();
    TGardeMiseAJourParSemaine garde(edt);
    if (Substituts != nullptr) {
        for (const auto& [s, semaines] : EntreesOutil(*Substituts)) {
            TArticleCours a;
            if (!LireCoursOutil(s, a)) continue;
            TDomaine reste{};
            if (IResultat r = edt.RemplacerCoursSurDomaine(s, semaines, 0, reste); EstEchec(r)) return r;
        }
    }
    if (Annulations != nullptr) {
        TNetAnnulationCours* annulations = AnnulationCoursBaseCourante();
        for (const auto& [n, semaines] : EntreesOutil(*Annulations)) {
            if (annulations == nullptr || !annulations->Handle()->XiExiste(n)) continue;
            IResultat r;
            if (const TAnnulerAnnulation& annuler = AnnulerAnnulationAvecAbsences())
                r = annuler(NumeroBaseCourante(), n, semaines);
            else
                r = TOrdreModifierDomainesAnnulationCours(NumeroBaseCourante(), {n}, TDomaine{}, semaines).Executer();
            if (EstEchec(r)) return r;
        }
    }
    return {};
}

IResultat TOutilSubstitut::SupprimerModificationsEntreDates(double DateDebut, double DateFin) {
    TAssociationCardinalDomaine substituts;
    TAssociationCardinalDomaine annulations;
    ListerModificationsEntreDates(&substituts, &annulations, DateDebut, DateFin);
    return SupprimerModifications(&substituts, &annulations);
}

IResultat TOutilSubstitut::LibererSubstitutsSurDomaine(const TDomaine& Semaines) {
    TNetCours* cours = TableDesCoursOutil();
    if (cours == nullptr || cours->Handle() == nullptr) return {};
    std::vector<std::uint32_t> liste;
    for (const std::uint32_t n : cours->TousLesNumeros()) {
        TArticleCours a;
        if (cours->LireArticle(n, a) && EstSubstitutOutil(a) && SeRencontrentOutil(a.DomaineCours, Semaines)) liste.push_back(n);
    }
    TEmploiDuTempsParSemaine& edt = EdtOutil();
    for (const std::uint32_t n : liste) {
        TDomaine reste{};
        if (IResultat r = edt.RemplacerCoursSurDomaine(n, Semaines, 0, reste); EstEchec(r)) return r;
    }
    return {};
}

IResultat TOutilSubstitut::RetirerAnnulationsSurDomaine(const TDomaine& Semaines) {
    TNetAnnulationCours* annulations = AnnulationCoursBaseCourante();
    if (annulations == nullptr || annulations->Handle() == nullptr) return {};
    std::vector<std::uint32_t> liste;
    for (const std::uint32_t n : annulations->TousLesNumeros()) {
        TArticleAnnulationCours a{};
        if (annulations->LireArticle(n, a) && SeRencontrentOutil(a.DomaineAnnulation, Semaines)) liste.push_back(n);
    }
    if (liste.empty()) return {};
    return TOrdreModifierDomainesAnnulationCours(NumeroBaseCourante(), std::move(liste), TDomaine{}, Semaines).Executer();
}

IResultat TOutilSubstitut::SupprimerModificationsSurDomaine(const TDomaine& Semaines) {
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(NumeroBaseCourante());
    edt.VerrouillerCompactage();
    IResultat r;
    try {
        TGardeMiseAJourParSemaine garde(EdtOutil());
        r = RetirerAnnulationsSurDomaine(Semaines);
        if (!EstEchec(r)) r = LibererSubstitutsSurDomaine(Semaines);
    } catch (...) {
        edt.DeverrouillerCompactage({});
        throw;
    }
    edt.DeverrouillerCompactage({});
    return r;
}

bool TOutilSubstitut::ExisteModificationSurDomaine(const TDomaine& Semaines, bool ToutesModifications) {
    TNetCours* cours = TableDesCoursOutil();
    if (cours != nullptr && cours->Handle() != nullptr) {
        for (const std::uint32_t n : cours->TousLesNumeros()) {
            TArticleCours a;
            if (!cours->LireArticle(n, a) || !EstSubstitutOutil(a) || !SeRencontrentOutil(a.DomaineCours, Semaines)) continue;
            if (ToutesModifications || !EstSubstitutDeCodes(n, Semaines, (1u << 1) | (1u << 7))) return true;
            const std::uint32_t normal = CoursNormalDeSubstitut(n);
            if (!EstAnnuleParAbsenceSurToutesSemaines(normal, InterOutil(a.DomaineCours, Semaines))) return true;
        }
    }
    TNetAnnulationCours* annulations = AnnulationCoursBaseCourante();
    if (annulations != nullptr && annulations->Handle() != nullptr) {
        for (const std::uint32_t n : annulations->TousLesNumeros()) {
            TArticleAnnulationCours a{};
            if (!annulations->LireArticle(n, a) || !SeRencontrentOutil(a.DomaineAnnulation, Semaines)) continue;
            if (ToutesModifications || a.CauseAnnulation <= 0) return true;
        }
    }
    return false;
}

bool TOutilSubstitut::EstAnnuleParAbsenceSurToutesSemaines(std::uint32_t Cours, const TDomaine& Semaines) {
    for (int w = 1; w <= 52; ++w)
        if (TDomaine::Contient(w, Semaines) && !EstCoursAnnuleParAbsenceEnSemaine(Cours, std::uint8_t(w))) return false;
    return true;
}

bool TOutilSubstitut::ExisteFilsModifie(std::uint32_t Pere, const TDomaine& Semaines) {
    for (const std::uint32_t f : ListeCoursFils(Pere))
        if (EdtOutil().EstCoursModifieSurDomaine(f, Semaines)) return true;
    return false;
}

void TOutilSubstitut::SemainesRemplaceesParProfesseur(std::uint32_t Professeur, std::uint8_t Genre,
                                                      TAssociationCardinalDomaine& Table, bool AvecAnnulations,
                                                      double DateDebut, double DateFin) {
    const TDomaine entreDates = ::SemainesEntreDates(DateDebut, DateFin, NumeroBaseCourante());
    if (TDomaine::NombreSemaines(entreDates) == 0) return;
    std::vector<std::uint32_t> substituts;
    EdtOutil().CoursRemplacesParProfesseur(Professeur, entreDates, substituts, Genre);
    std::sort(substituts.begin(), substituts.end());
    substituts.erase(std::unique(substituts.begin(), substituts.end()), substituts.end());
    TNetRelationCoursSubstitut* liens = RelationCoursSubstitutBaseCourante();
    TDomaine somme{};
    for (const std::uint32_t s : substituts) {
        TArticleCours a;
        if (!LireCoursOutil(s, a)) continue;
        TDomaine semaines = InterOutil(a.DomaineCours, entreDates);
        if (AvecAnnulations && TDomaine::NombreSemaines(semaines) != 0) {
            const std::uint32_t normal = CoursNormalDeSubstitut(s);
            const std::uint32_t lien = liens != nullptr && normal != 0 ? liens->NumeroRelation(normal, s) : 0;
            const TDomaine semainesLien = lien != 0 ? liens->Article(lien).Domaine : TDomaine{};
            TDomaine parAbsence{};
            if (normal != 0) DomaineAnnuleParAbsencesDeCours(normal, parAbsence);
            if (SeRencontrentOutil(a.DomaineCours, semainesLien))
                semaines = InterOutil(semaines, parAbsence);
            else if (!SeRencontrentOutil(semainesLien, parAbsence))
                semaines = TDomaine{};
        }
        semaines = InterOutil(semaines, SemainesEntreDates(s, DateDebut, DateFin));
        if (TDomaine::NombreSemaines(semaines) != 0) Table.AjouterDomaine(s, semaines, somme);
    }
}

IResultat TOutilSubstitut::ActualiserAbsencesProfesseurs(std::uint32_t Cours) {
    TArticleCours a;
    if (!LireCoursOutil(Cours, a) || !EtatCoursPlace(a.Etat)) return {};
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    TNetAbsence* absences = base != nullptr ? TableAbsence(*base) : nullptr;
    if (relations == nullptr || absences == nullptr) return {};
    std::vector<std::uint32_t> professeurs;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (r.GenreRessource == TypeGenreRessource::Professeur && r.Composante != 0) professeurs.push_back(r.Composante);
        return false;
    });
    std::sort(professeurs.begin(), professeurs.end());
    professeurs.erase(std::unique(professeurs.begin(), professeurs.end()), professeurs.end());
    for (const std::uint32_t p : professeurs) {
        TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsencesDeLaRessourceNumeroDuGenre ordre(
            *absences, TypeGenreRessource::Professeur, ModeFaire, p);
        if (IResultat r = ordre.Executer(); EstEchec(r)) return r;
    }
    return {};
}

std::uint8_t TOutilSubstitut::EtatAbsence(std::uint32_t Cours, TypeGenreRessource Genre, const TDomaine& Semaines,
                                          std::uint32_t Ressource) {
    std::uint8_t etat = 0;
    for (const std::uint32_t s : ListerSubstitutsDeCours(Cours, Semaines))
        if (!EstSubstitutDeCode1(s, Semaines)) etat |= EtatAbsenceAutreModification;
    TNetAnnulationCours* annulations = AnnulationCoursBaseCourante();
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    TNetAbsence* absences = base != nullptr ? TableAbsence(*base) : nullptr;
    if (annulations == nullptr || annulations->Handle() == nullptr) return etat;
    std::vector<TArticleAnnulationCours> liste;
    for (const std::uint32_t n : annulations->AnnulationsDuCours(Cours)) {
        TArticleAnnulationCours a{};
        if (annulations->LireArticle(n, a) && SeRencontrentOutil(a.DomaineAnnulation, Semaines)) liste.push_back(a);
    }
    const auto deLaRessource = [&](std::uint32_t absence) {
        return absences != nullptr && absences->Existe(absence) && absences->GenreDeAbsence(absence) == Genre &&
               absences->RessourceDeAbsence(absence) == Ressource;
    };
    // The reference absence: the first cancellation by an absence of exactly that resource.
    std::uint32_t reference = 0;
    for (const TArticleAnnulationCours& a : liste) {
        if (deLaRessource(AbsenceDeCause(a.CauseAnnulation))) {
            reference = AbsenceDeCause(a.CauseAnnulation);
            etat |= EtatAbsenceDeLaRessource;
            break;
        }
    }
    const bool genreImbrique = Genre == TypeGenreRessource::Groupe || Genre == TypeGenreRessource::Classe ||
                               Genre == TypeGenreRessource::PartieDivision;
    for (const TArticleAnnulationCours& a : liste) {
        const std::uint32_t absence = AbsenceDeCause(a.CauseAnnulation);
        if (absence == 0) {
            etat |= EtatAbsenceAutreModification;
            continue;
        }
        if (deLaRessource(absence)) continue;
        // A class outing nested in its accompanying teacher's absence, seen from either side.
        const bool imbriquee =
            absences != nullptr && reference != 0 &&
            ((genreImbrique && AccompagneAbsence(*absences, absence, reference, false)) ||
             (Genre == TypeGenreRessource::Professeur && AccompagneAbsence(*absences, reference, absence, false)));
        etat |= imbriquee ? EtatAbsenceImbriquee : EtatAbsenceAutre;
    }
    return etat;
}

void EnregistrerOutilSubstitut() {
    TAmenagementsSousJourFerie& amenagements = AmenagementsSousJourFerie();
    // The arrangements under a holiday of that base: its substitutes and manual cancellations between
    // the two dates, asked with that base current.
    amenagements.Existent = [](INetBaseTables& base, double debut, double fin) {
        TGardeBaseCourante garde;
        if (base.NumeroSlot() >= 0) AffecterBaseCourante(base.NumeroSlot());
        TAssociationCardinalDomaine substituts;
        TAssociationCardinalDomaine annulations;
        TOutilSubstitut::ListerModificationsEntreDates(&substituts, &annulations, debut, fin);
        return substituts.Nombre() != 0 || annulations.Nombre() != 0;
    };
    amenagements.Supprimer = [](INetBaseTables& base, double debut, double fin) {
        TGardeBaseCourante garde;
        if (base.NumeroSlot() >= 0) AffecterBaseCourante(base.NumeroSlot());
        return TOutilSubstitut::SupprimerModificationsEntreDates(debut, fin);
    };
    // A cancellation undone with what its absence implies: the per-week timetable puts the course back
    // and withdraws the substitutes that stood for it.
    AnnulerAnnulationAvecAbsences() = [](int NumeroBase, std::uint32_t Annulation, const TDomaine& Semaines) -> IResultat {
        TNetAnnulationCours* annulations = TableDeSlot(HandlesAnnulationCours, NumeroBase);
        if (annulations == nullptr || annulations->Handle() == nullptr || !annulations->Handle()->XiExiste(Annulation))
            return {};
        const TArticleAnnulationCours a = annulations->Article(Annulation);
        TEmploiDuTempsParSemaine& edt = TEmploiDuTempsParSemaine::DeBase(NumeroBase);
        if (edt.AnnulerAnnulation(a.Cours, Semaines, true, a.CauseAnnulation)) return {};
        // Putting the course back was refused: that refusal, never a silent success.
        if (edt.DernierResultat()) return edt.DernierResultat();
        return std::make_shared<TResultatParCode>(0, CodeModificationImpossible, std::int32_t(Annulation));
    };
}
