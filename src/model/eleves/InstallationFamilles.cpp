#include "model/eleves/InstallationFamilles.h"

#include "database/TablesBase.h"
#include "model/eleves/AccesEleves.h"
#include "model/eleves/ListeCodee.h"
#include "model/eleves/OrdresZEF_Responsable.h"
#include "model/eleves/OrdresZEF_ResponsablesEleve.h"
#include "model/eleves/WinEleve.h"
#include "model/eleves/WinRelationMatiereEleve.h"
#include "model/eleves/WinRelationProfessionSituation.h"
#include "model/eleves/WinResponsable.h"
#include "model/eleves/WinResponsableGEP.h"
#include "model/eleves/WinResponsablesEleve.h"
#include "model/gep/WinEleveGEP.h"

namespace {

// Some student of the base passes the test (the walk stops at the first).
bool UnEleveDeLaBase(INetBaseTables& base, const std::function<bool(const TArticleEleve&)>& test) {
    TNetEleve* eleves = TableEleve(base);
    if (eleves == nullptr || eleves->Handle() == nullptr) return false;
    for (const std::uint32_t n : eleves->TousLesNumeros())
        if (test(eleves->Article(n))) return true;
    return false;
}

// A student naming `numero` in that field of his record, or of one of his two year blocks.
void UtilisationParEleve(const char* table, std::uint32_t TArticleEleve::*champ) {
    EnregistrerUtilisationReference(
        QString::fromLatin1(table), 1, [champ](INetBaseTables& b, std::uint32_t n) {
            return UnEleveDeLaBase(b, [&](const TArticleEleve& a) { return a.*champ == n; });
        });
}
void UtilisationParAnneeDEleve(const char* table, std::uint32_t TAnneeEleve::*champ) {
    EnregistrerUtilisationReference(QString::fromLatin1(table), 1,
                                    [champ](INetBaseTables& b, std::uint32_t n) {
                                        return UnEleveDeLaBase(b, [&](const TArticleEleve& a) {
                                            return a.Annees[0].*champ == n || a.Annees[1].*champ == n;
                                        });
                                    });
}

// A GEP student found by the table's own walk for `numero`.
void UtilisationParEleveGEP(const char* table, int element,
                            bool (*parcourir)(TNetEleveGEP&, std::uint32_t, const TNetEleveGEP::TAction&)) {
    EnregistrerUtilisationReference(
        QString::fromLatin1(table), element, [parcourir](INetBaseTables& b, std::uint32_t n) {
            TNetEleveGEP* t = TableEleveGEP(b);
            return t != nullptr && t->Handle() != nullptr && parcourir(*t, n, [] { return true; });
        });
}

// A responsible (a GEP responsible) found by the table's list for `numero`.
void UtilisationParResponsable(const char* table, int element,
                               int (TNetResponsable::*lister)(std::vector<std::uint32_t>&, std::uint32_t)) {
    EnregistrerUtilisationReference(
        QString::fromLatin1(table), element, [lister](INetBaseTables& b, std::uint32_t n) {
            std::vector<std::uint32_t> liste;
            TNetResponsable* t = TableResponsable(b);
            return t != nullptr && t->Handle() != nullptr && (t->*lister)(liste, n) > 0;
        });
}
void UtilisationParResponsableGEP(const char* table, int element,
                                  int (TNetResponsableGEP::*lister)(std::vector<std::uint32_t>&,
                                                                    std::uint32_t)) {
    EnregistrerUtilisationReference(
        QString::fromLatin1(table), element, [lister](INetBaseTables& b, std::uint32_t n) {
            std::vector<std::uint32_t> liste;
            TNetResponsableGEP* t = TableResponsableGEP(b);
            return t != nullptr && t->Handle() != nullptr && (t->*lister)(liste, n) > 0;
        });
}

// What makes a town, a country, a situation, a profession, a regime, an exit regime, a student status,
// an exit reason or an origin in use, element by element (the teachers' personal data register theirs
// with the teachers' side).
void EnregistrerUtilisationsReferentielsFamilles() {
    using E = TArticleEleve;
    using G = TNetEleveGEP;
    UtilisationParResponsable("VILLE", 1, &TNetResponsable::ListerResponsablesDeVille);
    EnregistrerUtilisationReference(QStringLiteral("VILLE"), 3, [](INetBaseTables& b, std::uint32_t n) {
        return UnEleveDeLaBase(b, [n](const E& a) { return a.Ville == n; });
    });
    UtilisationParEleveGEP("VILLE", 4, [](G& t, std::uint32_t n, const G::TAction& a) {
        return t.ParcourirElevesGEPDeVille(n, a);
    });
    EnregistrerUtilisationReference(QStringLiteral("PAYS"), 1, [](INetBaseTables& b, std::uint32_t n) {
        return UnEleveDeLaBase(b, [n](const E& a) { return a.PaysNat == n; });
    });
    EnregistrerUtilisationReference(QStringLiteral("PAYS"), 2, [](INetBaseTables& b, std::uint32_t n) {
        return UnEleveDeLaBase(b, [n](const E& a) { return a.Pays == n; });
    });
    UtilisationParEleveGEP("PAYS", 3, [](G& t, std::uint32_t n, const G::TAction& a) {
        return t.ParcourirElevesGEPDePaysNat(n, a);
    });
    UtilisationParResponsable("PAYS", 4, &TNetResponsable::ListerResponsablesDePays);
    UtilisationParResponsable("SITUATION", 1, &TNetResponsable::ListerResponsablesDeSituation);
    UtilisationParResponsableGEP("SITUATION", 2, &TNetResponsableGEP::ListerResponsablesGEPDeSituation);
    UtilisationParResponsable("PROFESSION", 1, &TNetResponsable::ListerResponsablesDeProfession);
    UtilisationParResponsableGEP("PROFESSION", 2, &TNetResponsableGEP::ListerResponsablesGEPDeProfession);
    UtilisationParAnneeDEleve("REGIME", &TAnneeEleve::Regime);
    UtilisationParEleveGEP("REGIME", 2, [](G& t, std::uint32_t n, const G::TAction& a) {
        return t.ParcourirElevesGEPDeRegime(n, TousGenresAnnee, a);
    });
    UtilisationParAnneeDEleve("REGIMESORTIE", &TAnneeEleve::RegimeSortie);
    UtilisationParAnneeDEleve("STATUTELEVE", &TAnneeEleve::StatutEleve);
    UtilisationParEleveGEP("STATUTELEVE", 2, [](G& t, std::uint32_t n, const G::TAction& a) {
        return t.ParcourirElevesGEPDeStatutEleve(n, TousGenresAnnee, a);
    });
    UtilisationParEleve("MOTIFSORTIE", &E::MotifSortie);
    UtilisationParEleveGEP("MOTIFSORTIE", 2, [](G& t, std::uint32_t n, const G::TAction& a) {
        return t.ParcourirElevesGEPDeMotifSortie(n, a);
    });
    UtilisationParEleve("PROVENANCE", &E::Provenance);
    UtilisationParEleveGEP("PROVENANCE", 2, [](G& t, std::uint32_t n, const G::TAction& a) {
        return t.ParcourirElevesGEPDeProvenance(n, a);
    });
}

} // namespace

namespace {

// What the student table asks of its options and of its responsibles, from the current base's tables.
void InstallerAccesElevesFamilles() {
    TServicesAccesEleves& s = ServicesAccesEleves();
    s.RelationsMatieres = [](std::uint32_t Eleve, int GenreAnnee) {
        TNetRelationMatiereEleve* t = RelationsMatiereEleveBaseCourante();
        if (t == nullptr || t->Handle() == nullptr || GenreAnnee < 0 || GenreAnnee >= 8)
            return std::vector<std::uint32_t>{};
        return t->ListerRelationsMatiereEleveDEleve(Eleve, std::uint8_t(1u << GenreAnnee));
    };
    s.AResponsables = [](std::uint32_t Eleve) {
        TNetResponsablesEleve* t = ResponsablesEleveBaseCourante();
        TArticleResponsablesEleve lien{};
        return t != nullptr && t->Handle() != nullptr && t->NumeroEtLienDEleve(Eleve, lien) != 0;
    };
    // The links naming the responsible first, then those naming him second, in that order.
    s.ElevesDeResponsable = [](std::uint32_t Responsable) {
        std::vector<std::uint32_t> eleves;
        TNetResponsablesEleve* t = ResponsablesEleveBaseCourante();
        if (t == nullptr || t->Handle() == nullptr) return eleves;
        std::vector<std::uint32_t> liens;
        t->ListerLiensDeResponsable(liens, Responsable);
        TArticleResponsablesEleve lien{};
        for (const std::uint32_t n : liens)
            if (t->LireArticle(n, lien)) eleves.push_back(lien.Eleve);
        return eleves;
    };
    s.ResponsableCourant = []() -> std::uint32_t {
        TNetResponsable* t = ResponsablesBaseCourante();
        return t != nullptr && t->Handle() != nullptr ? t->Handle()->XiNumeroCourant() : 0;
    };
}

} // namespace

void EnregistrerFamillesEleves() {
    InstallerAccesElevesFamilles();
    EnregistrerCreationTable(
        QStringLiteral("RESPONSABLE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetResponsable::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("LIENPARENTE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetLienParente::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("RESPONSABLESELEVE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetResponsablesEleve::CreerTable(t, v, slot));
        });
    EnregistrerServicesResponsable();
    EnregistrerServicesResponsablesEleve();
    EnregistrerReglesDependantsResponsable();
    EnregistrerReglesDependantsResponsablesEleve();
    // The students' options.
    EnregistrerRelationMatiereEleve();
    // The pairs of a profession and a situation.
    EnregistrerRelationProfessionSituation();
    EnregistrerUtilisationsReferentielsFamilles();
}
