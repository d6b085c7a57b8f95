#include "model/calendrier/OrdresZEF_JourFerie.h"

#include "database/NetBaseTrans.h"
#include "model/calendrier/JoursFeriesLegaux.h"
#include "model/ecole/InfosBase.h"

#include <algorithm>
#include <cmath>

namespace {

// The holiday starting on that day; 0 when none. Cursor kept.
std::uint32_t JourFerieCommencantLe(TNetJourFerie& table, double date) {
    if (table.Handle() == nullptr) return 0;
    TArticleJourFerie cle{};
    cle.DateDebut = date;
    return table.Handle()->XiNumeroCle(2, &cle);
}

struct TJourFerieOrdre {
    std::uint32_t Numero;
    double Debut;
    double Fin;
};

std::vector<TJourFerieOrdre> JoursFeriesOrdonnes(TNetJourFerie& table) {
    std::vector<TJourFerieOrdre> liste;
    for (const std::uint32_t n : table.NumerosParDateDebut()) {
        const TArticleJourFerie a = table.Article(n);
        liste.push_back({n, a.DateDebut, a.DateFin});
    }
    return liste;
}

void RetenirEchecJourFerie(const IResultat& r, IResultat& resultat) {
    if (EstEchec(r)) resultat = r;
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresJourFerie() {
    static const auto regles =
        TDeclarationReglesOrdres<TArticleJourFerie>(ModuleJourFerie)
            .VerifierCreation([](TNetTableEntite<TArticleJourFerie>& t, const TArticleJourFerie& a) {
                const std::uint32_t existant = JourFerieCommencantLe(static_cast<TNetJourFerie&>(t), a.DateDebut);
                if (existant != 0) DeclencherErreurParCode(CodeJourFerieExistant, std::int32_t(existant));
            })
            .Construire();
    return regles;
}

TOrdresTable<TArticleJourFerie> OrdresJourFerie(TNetJourFerie& table) {
    return TOrdresTable<TArticleJourFerie>(table, ReglesOrdresJourFerie());
}

TOrdreCreerJoursFeriesParDefaut::TOrdreCreerJoursFeriesParDefaut(TNetJourFerie& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerJourFerieSurModele(TNetJourFerie& table,
                                                                          const TArticleJourFerie& modele,
                                                                          std::uint8_t mode) {
    TArticleJourFerie a = modele;
    a.Ident = 0;
    return OrdresJourFerie(table).CreerSurModele(a, mode);
}

TOrdreCreerJourFerie::TOrdreCreerJourFerie(TNetJourFerie& table, double debut, double fin, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), debut_(debut), fin_(fin) {}

IResultat TOrdreCreerJourFerie::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        const std::vector<TJourFerieOrdre> liste = JoursFeriesOrdonnes(table_);
        // H: the holiday starting last on or before the end of the span.
        std::ptrdiff_t h = -1;
        for (std::size_t i = 0; i < liste.size() && liste[i].Debut <= fin_; ++i)
            h = std::ptrdiff_t(i);
        if (h < 0 || liste[std::size_t(h)].Fin + 1 < debut_) {
            TArticleJourFerie modele{};
            modele.DateDebut = debut_;
            modele.DateFin = fin_;
            auto creation = OrdreCreerJourFerieSurModele(table_, modele, GetMode());
            IResultat r = creation->Executer();
            SetArticleCree(creation->GetArticleCree());
            return r;
        }
        const TJourFerieOrdre cible = liste[std::size_t(h)];
        double d1 = std::min(debut_, cible.Debut);
        const double d2 = std::max(fin_, cible.Fin);
        TGardeTransactionOrdre transaction(table_.Base());
        for (std::ptrdiff_t i = h - 1; i >= 0 && liste[std::size_t(i)].Fin + 1 >= d1; --i) {
            d1 = std::min(d1, liste[std::size_t(i)].Debut);
            ExecuterSurArticle(std::make_unique<TOrdreSupprimerJourFerie>(table_, false, GetMode()),
                               liste[std::size_t(i)].Numero);
        }
        if (d1 != cible.Debut || d2 != cible.Fin)
            ExecuterSurArticle(std::make_unique<TOrdreModifierDatesJourFerie>(table_, d1, d2, GetMode()),
                               cible.Numero);
        transaction.Valider();
        SetArticleCree(cible.Numero);
        return {};
    });
}

TOrdreSupprimerJourFerie::TOrdreSupprimerJourFerie(TNetJourFerie& table, bool, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table) {}

IResultat TOrdreSupprimerJourFerie::Traiter() {
    const std::uint32_t numero = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, std::int32_t(numero), [this, numero]() -> IResultat {
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        if (EstEchec(table_.SupprimerArticle(numero)))
            DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(numero));
        return {};
    });
}

TOrdreSupprimerTableauDeJoursFeries::TOrdreSupprimerTableauDeJoursFeries(TNetJourFerie& table,
                                                                         TArrayOfNumero* joursFeries,
                                                                         std::uint8_t mode)
    : TOrdreTableauUnitaire(
          joursFeries, table, ModuleJourFerie, CodeSuppressionImpossible,
          [&table](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerJourFerie>(table, false, m);
          },
          mode) {}

TOrdreSupprimerTousLesJoursFeries::TOrdreSupprimerTousLesJoursFeries(TNetJourFerie& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreSupprimerTousLesJoursFeries::Traiter() {
    if (table_.Handle() == nullptr) return {};
    TArrayOfNumero tous(false, false);
    for (const std::uint32_t n : table_.TousLesNumeros())
        tous.Ajouter(n);
    return TOrdreSupprimerTableauDeJoursFeries(table_, &tous, GetMode()).Executer();
}

TOrdreModifierDatesJourFerie::TOrdreModifierDatesJourFerie(TNetJourFerie& table, double debut, double fin,
                                                           std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), debut_(debut), fin_(fin) {}

IResultat TOrdreModifierDatesJourFerie::Traiter() {
    const std::uint32_t numero = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(numero), [this, numero]() -> IResultat {
        LireArticleCible();
        TArticleJourFerie a = table_.Courant();
        const std::uint32_t autre = JourFerieCommencantLe(table_, debut_);
        if (autre != 0 && autre != numero) DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(numero));
        if (GetMode() == ModeVerifier) return {};
        a.DateDebut = debut_;
        a.DateFin = fin_;
        if (EstEchec(table_.ModifierArticle(numero, a)))
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(numero));
        return {};
    });
}

TOrdreRegrouperLesJoursFeries::TOrdreRegrouperLesJoursFeries(TNetJourFerie& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreRegrouperLesJoursFeries::Traiter() {
    return TraiterEntite(CodeModificationImpossible, -1, [this]() -> IResultat {
        std::vector<TJourFerieOrdre> liste = JoursFeriesOrdonnes(table_);
        if (liste.size() < 2) return {};
        TGardeTransactionOrdre transaction(table_.Base());
        // The walk follows the list, which takes each join at once: in ModeVerifier the table does not
        // change and the walk still ends.
        for (bool joint = true; joint;) {
            joint = false;
            for (std::size_t i = 1; i < liste.size(); ++i) {
                TJourFerieOrdre& p = liste[i - 1];
                const TJourFerieOrdre& n = liste[i];
                if (std::trunc(n.Debut) != std::trunc(p.Fin) + 1) continue;
                ExecuterSurArticle(std::make_unique<TOrdreModifierDatesJourFerie>(table_, p.Debut, n.Fin, GetMode()),
                                   p.Numero);
                ExecuterSurArticle(std::make_unique<TOrdreSupprimerJourFerie>(table_, false, GetMode()), n.Numero);
                p.Fin = n.Fin;
                liste.erase(liste.begin() + std::ptrdiff_t(i));
                joint = true;
                break;
            }
        }
        transaction.Valider();
        return {};
    });
}

TOrdreTtFerieCourantSurModificationAnneeScolaireEnCours::TOrdreTtFerieCourantSurModificationAnneeScolaireEnCours(
    TNetJourFerie& table, double debut, double fin, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), debut_(debut), fin_(fin) {}

IResultat TOrdreTtFerieCourantSurModificationAnneeScolaireEnCours::Traiter() {
    const std::uint32_t numero = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(numero), [this, numero]() -> IResultat {
        LireArticleCible();
        const TArticleJourFerie h = table_.Courant();
        std::unique_ptr<TOrdreDBReseauUnitaire> suite;
        if (debut_ > h.DateFin || fin_ < h.DateDebut)
            suite = std::make_unique<TOrdreSupprimerJourFerie>(table_, false, GetMode());
        else if (debut_ > h.DateDebut)
            suite = std::make_unique<TOrdreModifierDatesJourFerie>(table_, debut_, h.DateFin, GetMode());
        else if (fin_ < h.DateFin)
            suite = std::make_unique<TOrdreModifierDatesJourFerie>(table_, h.DateDebut, fin_, GetMode());
        if (!suite) return {};
        suite->SetArticle(numero);
        return suite->Executer();
    });
}

TOrdreTableauJourFerieSurModificationAnneeScolaireEnCours::TOrdreTableauJourFerieSurModificationAnneeScolaireEnCours(
    TNetJourFerie& table, TArrayOfNumero* joursFeries, double debut, double fin, std::uint8_t mode)
    : TOrdreTableauUnitaire(
          joursFeries, table, ModuleJourFerie, CodeModificationImpossible,
          [&table, debut, fin](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreTtFerieCourantSurModificationAnneeScolaireEnCours>(table, debut, fin,
                                                                                               m);
          },
          mode) {}

// ---- Routines ----

std::uint32_t CreerJourFerieSurModele(TNetJourFerie& table, const TArticleJourFerie& article,
                                      IResultat& resultat) {
    auto ordre = OrdreCreerJourFerieSurModele(table, article, ModeFaire);
    const IResultat r = ordre->Executer();
    RetenirEchecJourFerie(r, resultat);
    return EstEchec(r) ? 0 : ordre->GetArticleCree();
}

std::uint32_t CreerJourFerie(TNetJourFerie& table, double debut, double fin, IResultat& resultat) {
    TOrdreCreerJourFerie ordre(table, debut, fin, ModeFaire);
    const IResultat r = ordre.Executer();
    RetenirEchecJourFerie(r, resultat);
    return EstEchec(r) ? 0 : ordre.GetArticleCree();
}

void SupprimerJourFerieCourant(TNetJourFerie& table, bool forcerSiParDefaut, IResultat& resultat) {
    RetenirEchecJourFerie(TOrdreSupprimerJourFerie(table, forcerSiParDefaut, ModeFaire).Executer(), resultat);
}

void SupprimerTousLesJoursFeries(TNetJourFerie& table, IResultat& resultat) {
    RetenirEchecJourFerie(TOrdreSupprimerTousLesJoursFeries(table, ModeFaire).Executer(), resultat);
}

void ModifierDatesJourFerieCourant(TNetJourFerie& table, double debut, double fin, IResultat& resultat) {
    RetenirEchecJourFerie(TOrdreModifierDatesJourFerie(table, debut, fin, ModeFaire).Executer(), resultat);
}

void RegrouperJoursFeries(TNetJourFerie& table, IResultat& resultat) {
    RetenirEchecJourFerie(TOrdreRegrouperLesJoursFeries(table, ModeFaire).Executer(), resultat);
}

bool CreerJourFerieEtLibererSemaine(TNetJourFerie& table, double debut, double fin, IResultat& resultat) {
    if (CreerJourFerie(table, debut, fin, resultat) == 0) return false;
    const TAmenagementsSousJourFerie& amenagements = AmenagementsSousJourFerie();
    if (amenagements.Supprimer) RetenirEchecJourFerie(amenagements.Supprimer(table.Base(), debut, fin), resultat);
    return true;
}

void CreerJoursFeriesDeLAnnee(TNetJourFerie& table, bool supprimerExistants, IResultat& resultat) {
    const int slot = table.Base().NumeroSlot();
    if (slot < 0 || slot >= NombreSlotsInfosBase) return;
    const TypeInfosBase& infos = InfosBaseDeSlot(slot);
    TGardeTransactionOrdre transaction(table.Base());
    IResultat r;
    if (supprimerExistants) {
        SupprimerTousLesJoursFeries(table, r);
        if (EstEchec(r)) {
            resultat = r;
            return;
        }
    }
    const double debut = std::trunc(infos.PremiereDate);
    const double n = std::trunc(infos.DerniereDate) - debut;
    int annee = 0;
    std::array<QDate, 13> legaux{};
    for (double jour = debut; jour < debut + n; jour += 1) {
        const QDate date = DateFerieeDeJours(jour);
        if (date.year() != annee) {
            annee = date.year();
            legaux = JoursFeriesLegauxDeLAnnee(annee);
        }
        if (std::find(legaux.begin(), legaux.end(), date) == legaux.end()) continue;
        if (!CreerJourFerieEtLibererSemaine(table, jour, jour, r) || EstEchec(r)) {
            resultat = r;
            return;
        }
    }
    transaction.Valider();
}

void SuivreChangementAnneeScolaire(TNetJourFerie& table, double debut, double fin, IResultat& resultat) {
    TArrayOfNumero tous(false, false);
    for (const std::uint32_t n : table.NumerosParDateDebut())
        tous.Ajouter(n);
    RetenirEchecJourFerie(
        TOrdreTableauJourFerieSurModificationAnneeScolaireEnCours(table, &tous, debut, fin, ModeFaire).Executer(),
        resultat);
}
