#include "model/calendrier/WinPublication.h"

#include "core/BinaryFormatter.h"
#include "core/Dictionnaire.h"
#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/ressources/WinSalle.h"

#include <QtCore/QDateTime>
#include <algorithm>
#include <cmath>
#include <cstring>

THandlesTable<TNetPublication> HandlesPublication{};

TNetPublication* TablePublication(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetPublication*>(base.TableXi(QStringLiteral("PUBLICATION")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetPublication* PublicationsBaseCourante() {
    TNetPublication* t = TableDeSlot(HandlesPublication, NumeroBaseCourante());
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

std::function<double()>& HorlogePublications() {
    static std::function<double()> horloge = [] { return DateTimeVersJours(QDateTime::currentDateTime()); };
    return horloge;
}

double DateOuMaintenant(double date) {
    return std::isinf(date) && date > 0 ? HorlogePublications()() : date;
}

namespace {

// The resource is converted through the table of its extended kind; a kind above 6 cannot be.
void LireRessourcePublication(std::uint32_t decalage, TNetXi& table, const unsigned char* fichier,
                              unsigned char* memoire, IResultat& resultat) {
    auto& a = *reinterpret_cast<TArticlePublication*>(memoire);
    std::uint32_t ident = 0;
    std::memcpy(&ident, fichier + decalage, 4);
    TNetXi* t = TableRessourceEx(table.Base(), a.GenreRessource);
    if (t == nullptr) {
        a.Ressource = 0;
        table.ErreurDeserialisation(resultat, QStringLiteral("Ressource inexistante"));
        return;
    }
    a.Ressource = t->NumeroDIdentLu(ident, true, table, resultat, false, 0);
}

TRegleLecture LecturePublication(std::uint32_t decalage) {
    return [decalage](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                      IResultat& resultat) { LireRessourcePublication(decalage, table, fichier, memoire, resultat); };
}

void EcrireRessourcePublication(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                                IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticlePublication*>(memoire);
    TNetXi* t = TableRessourceEx(table.Base(), a.GenreRessource);
    std::uint32_t ident = 0;
    if (t == nullptr)
        table.ErreurSerialisation(resultat, QStringLiteral("Ressource inexistante"));
    else
        ident = t->IdentDeNumeroAEcrire(a.Ressource, true, table, resultat, false, 0);
    std::memcpy(fichier + 5, &ident, 4);
}

void DaterSemainesPublication(TArticlePublication& a, const TDomaine& domaine, double date) {
    for (int s = 1; s <= NombreSemainesPublication; ++s)
        if (TDomaine::Contient(s, domaine)) a.DatesPublication[s - 1] = date;
}

TArticlePublication PublicationVidePub() {
    TArticlePublication a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    return a;
}

void DonnerErreurPub(IResultat* erreur, const IResultat& r) {
    if (erreur != nullptr && EstEchec(r)) *erreur = r;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionPublication() {
    static const auto description = [] {
        TDeclarationTable<TArticlePublication> t(QStringLiteral("PUBLICATION"), QStringLiteral("TNetPublication"));
        t.Champ(QStringLiteral("GenreRessource"), &TArticlePublication::GenreRessource)
            .Champ(QStringLiteral("Ressource"), &TArticlePublication::Ressource)
            .Champ(QStringLiteral("GenrePublication"), &TArticlePublication::GenrePublication)
            .Date(QStringLiteral("DatesPublication"), &TArticlePublication::DatesPublication)
            .Reference(QStringLiteral("Calendrier"), &TArticlePublication::Calendrier, QStringLiteral("CALENDRIER"),
                       TOptionsReference{});
        t.Index(true, {t.Cle(&TArticlePublication::GenrePublication), t.Cle(&TArticlePublication::GenreRessource),
                       t.Cle(&TArticlePublication::Ressource), t.Cle(&TArticlePublication::Calendrier)});
        t.FormatCourantCompact().RegleLecture(LecturePublication(5)).RegleEcriture(EcrireRessourcePublication);
        // Older layouts, tried in this order: before 13.0.3 no calendar, then a calendar and padding.
        t.FormatAncien(QStringLiteral("TNetPublicationAvant1303"), VersionInferieureA(13, 0, 3, 0, 3), 432)
            .Champ(&TArticlePublication::Ident, 0)
            .Champ(&TArticlePublication::GenreRessource, 4)
            .Champ(&TArticlePublication::GenrePublication, 12)
            .Champ(&TArticlePublication::DatesPublication, 16)
            .RegleLecture(LecturePublication(8));
        t.FormatAncien(QStringLiteral("TNetPublicationAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 440)
            .Champ(&TArticlePublication::Ident, 0)
            .Champ(&TArticlePublication::GenreRessource, 4)
            .Champ(&TArticlePublication::GenrePublication, 12)
            .Champ(&TArticlePublication::DatesPublication, 16)
            .Champ(&TArticlePublication::Calendrier, 432)
            .RegleLecture(LecturePublication(8));
        t.Verificateur<TVerificateurRessourceDePublication>();
        t.Verificateur<TVerificateurCalendrierDePublication>();
        return t.Construire();
    }();
    return description;
}

TNetPublication::TNetPublication(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionPublication()), inscription_(HandlesPublication, this, slot) {}

TNetPublication::~TNetPublication() = default;

std::unique_ptr<TNetPublication> TNetPublication::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetPublication>(base, slot), version);
}

std::uint32_t TNetPublication::NumeroPublication(std::uint8_t genrePublication, std::uint8_t genreRessource,
                                                 std::uint32_t ressource, std::uint32_t calendrier) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    TArticlePublication cle = PublicationVidePub();
    cle.GenrePublication = genrePublication;
    cle.GenreRessource = genreRessource;
    cle.Ressource = ressource;
    cle.Calendrier = calendrier;
    return Handle()->XiNumeroCle(2, &cle);
}

std::vector<std::uint32_t> TNetPublication::PublicationsDeRessource(std::uint8_t genreRessource,
                                                                    std::uint32_t ressource) {
    std::vector<std::uint32_t> liste;
    if (Handle() == nullptr) return liste;
    TArticlePublication a;
    for (const std::uint32_t n : TousLesNumeros())
        if (LireArticle(n, a) && a.GenreRessource == genreRessource && a.Ressource == ressource)
            liste.push_back(n);
    return liste;
}

std::vector<std::uint32_t> TNetPublication::PublicationsDeCalendrier(std::uint32_t calendrier) {
    std::vector<std::uint32_t> liste;
    if (Handle() == nullptr) return liste;
    TArticlePublication a;
    for (const std::uint32_t n : TousLesNumeros())
        if (LireArticle(n, a) && a.Calendrier == calendrier) liste.push_back(n);
    return liste;
}

QString TNetPublication::TracerPublication(std::uint32_t numero, const QString& suffixe, int largeur) const {
    QString s = QStringLiteral("Publication").rightJustified(largeur, u' ');
    s += QStringLiteral(" : N°%1;").arg(numero);
    if (!suffixe.isEmpty()) s += u' ' + suffixe;
    return s;
}

// ---- Orders ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPublication() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticlePublication> d(ModulePublication);
        d.VerifierCreation([](TNetTableEntite<TArticlePublication>& t, const TArticlePublication& a) {
            if (!RessourceExExiste(t.Base(), a.GenreRessource, a.Ressource))
                DeclencherErreurParCode(CodeRessourcePublicationInexistante, std::int32_t(a.Ressource));
            if (a.Calendrier != 0) {
                auto* calendriers = dynamic_cast<TNetCalendrier*>(t.Base().TableXi(QStringLiteral("CALENDRIER")));
                if (calendriers == nullptr || !calendriers->CalendrierExiste(a.Calendrier))
                    DeclencherErreurParCode(CodeCalendrierPublicationInexistant, std::int32_t(a.Calendrier));
            }
            auto& table = static_cast<TNetPublication&>(t);
            if (const std::uint32_t n =
                    table.NumeroPublication(a.GenrePublication, a.GenreRessource, a.Ressource, a.Calendrier);
                n != 0)
                DeclencherErreurParCode(CodeArticleExistant, std::int32_t(n));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticlePublication> OrdresPublication(TNetPublication& table) {
    return TOrdresTable<TArticlePublication>(table, ReglesOrdresPublication());
}

TOrdreCreerPublicationsParDefaut::TOrdreCreerPublicationsParDefaut(TNetPublication& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerPublicationSurModele(TNetPublication& table,
                                                                            const TArticlePublication& modele,
                                                                            std::uint8_t mode) {
    TArticlePublication a = modele;
    a.Ident = 0;
    for (double& d : a.DatesPublication)
        d = DateOuMaintenant(d);
    return OrdresPublication(table).CreerSurModele(a, mode);
}

TOrdreCreerPublication::TOrdreCreerPublication(TNetPublication& table, std::uint8_t genreRessource,
                                               std::uint32_t ressource, std::uint8_t genrePublication,
                                               std::uint32_t calendrier, const TDomaine& domaine, double date,
                                               std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), modele_(PublicationVidePub()) {
    modele_.GenreRessource = genreRessource;
    modele_.Ressource = ressource;
    modele_.GenrePublication = genrePublication;
    modele_.Calendrier = calendrier;
    // The date is taken once, when the order is made, so that every week gets the same moment.
    DaterSemainesPublication(modele_, domaine, DateOuMaintenant(date));
}

IResultat TOrdreCreerPublication::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        // The model's refusal (45, 19, 39) is the order's own answer.
        auto creation = OrdreCreerPublicationSurModele(table_, modele_, GetMode());
        IResultat r = creation->Executer();
        SetArticleCree(creation->GetArticleCree());
        return r;
    });
}

TOrdreModifierDatesPublicationPublication::TOrdreModifierDatesPublicationPublication(TNetPublication& table,
                                                                                     const TDomaine& domaine,
                                                                                     double date,
                                                                                     std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), domaine_(domaine), date_(date) {}

IResultat TOrdreModifierDatesPublicationPublication::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(n), [this, n]() -> IResultat {
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        TArticlePublication a = table_.Courant();
        DaterSemainesPublication(a, domaine_, DateOuMaintenant(date_));
        if (EstEchec(table_.ModifierArticle(n, a))) DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(n));
        return {};
    });
}

TOrdreModifierDatesPublicationTableauPublications::TOrdreModifierDatesPublicationTableauPublications(
    TNetPublication& table, TArrayOfNumero* numeros, const TDomaine& domaine, double date, std::uint8_t mode)
    : TOrdreTableauUnitaire(
          numeros, table, ModulePublication, CodeModificationImpossible,
          // One moment for the whole array.
          [&table, domaine, date = DateOuMaintenant(date)](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreModifierDatesPublicationPublication>(table, domaine, date, m);
          },
          mode) {}

// ---- Routines ----

bool ChercherPublication(std::uint8_t genrePublication, std::uint8_t genreRessource, std::uint32_t ressource,
                         std::uint32_t calendrier) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return false;
    const std::uint32_t n = t->NumeroPublication(genrePublication, genreRessource, ressource, calendrier);
    return n != 0 && t->Handle()->XiLire(n);
}

bool CreerPublicationSurModele(const TArticlePublication& article, IResultat* erreur) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return false;
    auto ordre = OrdreCreerPublicationSurModele(*t, article, ModeFaire);
    const IResultat r = ordre->Executer();
    DonnerErreurPub(erreur, r);
    const std::uint32_t n = ordre->GetArticleCree();
    return !EstEchec(r) && n != 0 && t->Handle()->XiExiste(n);
}

bool CreerPublication(std::uint8_t genreRessource, std::uint32_t ressource, std::uint8_t genrePublication,
                      IResultat* erreur, std::uint32_t calendrier, const TDomaine& domaine, double date) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return false;
    TOrdreCreerPublication ordre(*t, genreRessource, ressource, genrePublication, calendrier, domaine, date,
                                 ModeFaire);
    const IResultat r = ordre.Executer();
    DonnerErreurPub(erreur, r);
    return !EstEchec(r);
}

bool SupprimerPublicationCourante(bool, IResultat* erreur) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return false;
    auto ordre = OrdresPublication(*t).Supprimer(ModeFaire);
    ordre->SetArticle(t->Handle()->XiNumeroCourant());
    const IResultat r = ordre->Executer();
    DonnerErreurPub(erreur, r);
    return !EstEchec(r);
}

bool ModifierDatesPublicationCourante(const TDomaine& domaine, IResultat* erreur, double date) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return false;
    TOrdreModifierDatesPublicationPublication ordre(*t, domaine, date, ModeFaire);
    ordre.SetArticle(t->Handle()->XiNumeroCourant());
    const IResultat r = ordre.Executer();
    DonnerErreurPub(erreur, r);
    return !EstEchec(r);
}

bool ModifierDatesPublications(TArrayOfNumero& publications, const TDomaine& domaine, IResultat* erreur,
                               double date) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return false;
    if (publications.Nombre() == 0) return true;
    TOrdreModifierDatesPublicationTableauPublications ordre(*t, &publications, domaine, date, ModeFaire);
    const IResultat r = ordre.Executer();
    DonnerErreurPub(erreur, r);
    return !EstEchec(r);
}

bool MarquerPublications(std::uint8_t genreRessource, std::uint32_t ressource, std::uint8_t formes,
                         IResultat* erreur, std::uint32_t calendrier, const TDomaine& domaine, double date) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return false;
    // One moment for every form.
    date = DateOuMaintenant(date);
    bool reussi = true;
    TArrayOfNumero existantes(false, false);
    for (std::uint8_t forme = 0; forme < 8; ++forme) {
        if ((formes & (1u << forme)) == 0) continue;
        const std::uint32_t n = t->NumeroPublication(forme, genreRessource, ressource, calendrier);
        if (n != 0)
            existantes.Ajouter(n);
        else
            reussi = CreerPublication(genreRessource, ressource, forme, erreur, calendrier, domaine, date) && reussi;
    }
    return ModifierDatesPublications(existantes, domaine, erreur, date) && reussi;
}

bool ReinitialiserPublications(std::uint8_t genreRessource, std::uint32_t ressource, std::uint8_t formes,
                               IResultat* erreur, std::uint32_t calendrier, const TDomaine& domaine) {
    return MarquerPublications(genreRessource, ressource, formes, erreur, calendrier, domaine, 0.0);
}

bool ReinitialiserPublicationsDeCalendrier(std::uint32_t calendrier, std::uint8_t formes, const TDomaine& domaine,
                                           IResultat* erreur) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return false;
    TArrayOfNumero numeros(false, false);
    TArticlePublication a;
    for (const std::uint32_t n : t->PublicationsDeCalendrier(calendrier))
        if (t->LireArticle(n, a) && a.GenrePublication < 8 && (formes & (1u << a.GenrePublication)) != 0)
            numeros.Ajouter(n);
    return ModifierDatesPublications(numeros, domaine, erreur, 0.0);
}

bool ReinitialiserPublicationsSurChangementPeriodes(std::uint32_t calendrier, const TDomaine& d1,
                                                    const TDomaine& d2, IResultat* erreur, const TDomaine& d3,
                                                    const TDomaine& d4) {
    // a without b when that is not empty, else b without a (weeks 1 to 52).
    const auto difference = [](const TDomaine& a, const TDomaine& b) {
        const quint64 masque = TMethodesDomaine::DomaineVersEntier(MasqueDomaine);
        const quint64 ea = TMethodesDomaine::DomaineVersEntier(a) & masque;
        const quint64 eb = TMethodesDomaine::DomaineVersEntier(b) & masque;
        TDomaine d{};
        TMethodesDomaine::EntierVersDomaine((ea & ~eb) != 0 ? ea & ~eb : eb & ~ea, d);
        return d;
    };
    const TDomaine x = difference(d1, d2);
    const TDomaine y = difference(d4, d3);
    constexpr std::uint8_t html = 1u << GenrePublicationHTML;
    constexpr std::uint8_t actualise = 1u << GenrePublicationActualiseHTML;
    constexpr std::uint8_t impression = 1u << GenrePublicationImpression;
    bool reussi = ReinitialiserPublicationsDeCalendrier(calendrier, html, x, erreur);
    if (TDomaine::NombreSemaines(d2) == 0) reussi = ReinitialiserPublicationsDeCalendrier(0, html, x, erreur) && reussi;
    reussi = ReinitialiserPublicationsDeCalendrier(0, actualise, x, erreur) && reussi;
    if (TDomaine::Differents(y, x)) {
        reussi = ReinitialiserPublicationsDeCalendrier(calendrier, html, y, erreur) && reussi;
        reussi = ReinitialiserPublicationsDeCalendrier(0, impression | actualise, y, erreur) && reussi;
    }
    return reussi;
}

bool PublicationAActualiser(std::uint8_t genreRessource, std::uint32_t ressource, std::uint8_t genrePublication,
                            std::uint32_t calendrier, const TDomaine& domaine) {
    double publiees[NombreSemainesPublication] = {};
    if (TNetPublication* t = PublicationsBaseCourante()) {
        if (const std::uint32_t n = t->NumeroPublication(genrePublication, genreRessource, ressource, calendrier))
            std::memcpy(publiees, t->Article(n).DatesPublication, sizeof publiees);
    }
    const std::uint8_t genresModification =
        genrePublication == GenrePublicationActualiseHTML ? GenresModificationZefEtActualise : 1u;
    // The resource itself, then those linked to it.
    TGenreRessourceEtNumeroDynArray ressources;
    if (genreRessource == GenreRessourceExEleve) {
        ressources.push_back({genreRessource, ressource});
        for (const TypeGenreRessource g : {TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision})
            ParcourirRessourcesDEleveParGenre(
                ressource, g,
                [](TypeParcoursRessource& r) {
                    static_cast<TGenreRessourceEtNumeroDynArray*>(r.Donnees)->push_back(
                        {quint8(r.Genre), r.Numero});
                    return false;
                },
                &ressources);
    } else if (genreRessource < 5) {
        ListerRessourcesLiees(TypeGenreRessource(genreRessource), ressource, true, true, true, false, ressources);
        const TGenreRessourceEtNumero soi{genreRessource, ressource};
        if (std::find(ressources.begin(), ressources.end(), soi) == ressources.end()) ressources.push_back(soi);
    } else {
        ressources.push_back({genreRessource, ressource});
    }
    TNetModificationRessource* modifications = nullptr;
    if (TNetBase* base = ObtenirNetBase(NumeroBaseCourante())) modifications = TableModificationRessource(*base);
    for (const TGenreRessourceEtNumero& r : ressources) {
        for (std::uint8_t k = 0; k < 8; ++k) {
            if ((genresModification & (1u << k)) == 0) continue;
            double modifiees[NombreSemainesModification] = {};
            if (modifications != nullptr)
                if (const std::uint32_t n = modifications->NumeroModificationRessource(k, r.Genre, r.Numero))
                    std::memcpy(modifiees, modifications->Article(n).DatesModification, sizeof modifiees);
            for (int w = 1; w <= NombreSemainesPublication; ++w) {
                if (!TDomaine::Contient(w, domaine)) continue;
                const double p = publiees[w - 1];
                if (p == 0.0 || p < modifiees[w - 1]) return true;
            }
        }
    }
    return false;
}

bool RessourceCouranteAActualiser(std::uint8_t genreRessource, std::uint8_t genrePublication,
                                  const TDomaine& domaine, std::uint32_t calendrier) {
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    TNetXi* t = base != nullptr ? TableRessourceEx(*base, genreRessource) : nullptr;
    if (t == nullptr) return false;
    return PublicationAActualiser(genreRessource, t->Handle()->XiNumeroCourant(), genrePublication, calendrier,
                                 domaine);
}

namespace {

bool ParcourirPublicationsPub(const std::vector<std::uint32_t>& numeros, const std::function<bool()>& traitement) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return false;
    XiGardeCourant garde(*t->Handle());
    for (const std::uint32_t n : numeros)
        if (t->Handle()->XiLire(n) && traitement()) return true;
    return false;
}

} // namespace

bool ParcourirPublicationsDeRessource(std::uint8_t genreRessource, std::uint32_t ressource,
                                      const std::function<bool()>& traitement) {
    TNetPublication* t = PublicationsBaseCourante();
    return t != nullptr && ParcourirPublicationsPub(t->PublicationsDeRessource(genreRessource, ressource), traitement);
}

bool ParcourirPublicationsDeCalendrier(std::uint32_t calendrier, const std::function<bool()>& traitement) {
    TNetPublication* t = PublicationsBaseCourante();
    return t != nullptr && ParcourirPublicationsPub(t->PublicationsDeCalendrier(calendrier), traitement);
}

int PublicationsDeRessource(TArrayOfNumero& tableau, std::uint8_t genreRessource, std::uint32_t ressource) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return 0;
    const std::vector<std::uint32_t> liste = t->PublicationsDeRessource(genreRessource, ressource);
    for (const std::uint32_t n : liste)
        tableau.Ajouter(n);
    return int(liste.size());
}

int PublicationsDeCalendrier(TArrayOfNumero& tableau, std::uint32_t calendrier) {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return 0;
    const std::vector<std::uint32_t> liste = t->PublicationsDeCalendrier(calendrier);
    for (const std::uint32_t n : liste)
        tableau.Ajouter(n);
    return int(liste.size());
}

QString LibelleGenreRessourcePublication() {
    static const char* const cles[] = {"WinRessourceProfesseur",     "WinRessourceGroupe", "WinRessourceClasse",
                                       "WinRessourcePartieDivision", "WinRessourceSalle",  "WinRessourceExEleve",
                                       "WinRessourceExResponsable"};
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return {};
    const std::uint8_t g = t->Courant().GenreRessource;
    return g < 7 ? Traduire(QString::fromLatin1(cles[g])) : QString();
}

QString LibelleGenrePublication() {
    TNetPublication* t = PublicationsBaseCourante();
    if (t == nullptr) return {};
    switch (t->Courant().GenrePublication) {
    case GenrePublicationImpression:
        return QStringLiteral("Impression");
    case GenrePublicationHTML:
        return QStringLiteral("HTML");
    case GenrePublicationActualiseHTML:
        return QStringLiteral("Actualise HTML");
    default:
        return {};
    }
}

// ---- Check of a base ----

namespace {

IResultat CorrigerPublicationPub(TNetPublication& t, TOptionsVerificationArticle& options) {
    options.Continuer = false;
    const QString trace = t.TracerPublication(t.Handle()->XiNumeroCourant(), {}, 0);
    const std::uint32_t n = t.Handle()->XiNumeroCourant();
    return RapportSuppressionInvalide(trace, [&] {
        auto ordre = OrdresPublication(t).Supprimer(ModeFaire);
        ordre->SetArticle(n);
        return ordre->Executer();
    });
}

} // namespace

IResultat TVerificateurRessourceDePublication::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetPublication&>(*Table());
    const TArticlePublication& a = t.Courant();
    if (RessourceExExiste(t.Base(), a.GenreRessource, a.Ressource)) return {};
    return std::make_shared<TErreur>(QStringLiteral("Ressource incorrecte pour la Publication ") +
                                     t.TracerPublication(t.Handle()->XiNumeroCourant(), {}, 0));
}

IResultat TVerificateurRessourceDePublication::CorrigerArticle(TOptionsVerificationArticle& options) {
    return CorrigerPublicationPub(static_cast<TNetPublication&>(*Table()), options);
}

IResultat TVerificateurCalendrierDePublication::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetPublication&>(*Table());
    const TArticlePublication& a = t.Courant();
    if (a.Calendrier == 0) return {};
    auto* calendriers = dynamic_cast<TNetCalendrier*>(t.Base().TableXi(QStringLiteral("CALENDRIER")));
    if (calendriers != nullptr && calendriers->CalendrierExiste(a.Calendrier)) return {};
    return std::make_shared<TErreur>(QStringLiteral("Calendrier incorrect pour le Publication ") +
                                     t.TracerPublication(t.Handle()->XiNumeroCourant(), {}, 0));
}

IResultat TVerificateurCalendrierDePublication::CorrigerArticle(TOptionsVerificationArticle& options) {
    return CorrigerPublicationPub(static_cast<TNetPublication&>(*Table()), options);
}

// ---- Registration ----

namespace {

IResultat SupprimerPublicationsPub(INetBaseTables& base, TArrayOfNumero& numeros, std::uint8_t mode) {
    TNetPublication* t = TablePublication(base);
    if (t == nullptr || numeros.Nombre() == 0) return {};
    return OrdresPublication(*t).SupprimerTableau(&numeros, mode)->Executer();
}

bool ADesPublicationsPub(INetBaseTables& base, std::uint8_t genre, std::uint32_t ressource) {
    TNetPublication* t = TablePublication(base);
    return t != nullptr && !t->PublicationsDeRessource(genre, ressource).empty();
}

// A merged publication names the receiving base's resource and calendar; one that cannot be translated
// is left out. When the receiving base has the same publication, every week of that resource becomes
// never published there (the merged timetable changed it) and the merged record maps onto it.
IResultat FusionnerPublicationPub(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto* t = dynamic_cast<TNetPublication*>(&destination);
    if (t == nullptr || t->Handle() == nullptr) return {};
    TArticlePublication a;
    std::memcpy(static_cast<void*>(&a), article, sizeof a);
    TNetXi* ressources = TableRessourceEx(t->Base(), a.GenreRessource);
    if (ressources == nullptr || !TraduireNumero(a.Ressource, ressources)) return {};
    if (a.Calendrier != 0) {
        TNetXi* calendriers = t->Base().TableXi(QStringLiteral("CALENDRIER"));
        if (calendriers == nullptr || !TraduireNumero(a.Calendrier, calendriers)) return {};
    }
    std::uint32_t source = 0;
    if (TNetXi* s = P.TableSource(); s != nullptr && s->Handle() != nullptr) {
        source = s->Handle()->XiNumeroCourant();
        std::uint32_t ident = 0;
        if (source == 0 || !s->IdentDeNumero(source, ident) || ident != a.Ident) s->NumeroDIdent(a.Ident, source);
    }
    std::uint32_t numero = t->NumeroPublication(a.GenrePublication, a.GenreRessource, a.Ressource, a.Calendrier);
    IResultat erreur;
    if (numero == 0 ||
        !ReinitialiserPublications(a.GenreRessource, a.Ressource, 0x07, &erreur, a.Calendrier, MasqueDomaine)) {
        auto ordre = OrdreCreerPublicationSurModele(*t, a, ModeFaire);
        erreur = ordre->Executer();
        if (EstEchec(erreur)) return erreur;
        numero = ordre->GetArticleCree();
    }
    if (source != 0 && numero != 0) AjouterTraduction(t, source, numero);
    return {};
}

} // namespace

void EnregistrerPublications() {
    // A room with publications is in use for them.
    ServicesUtilisationsSalle().AvecPublications = [](INetBaseTables& base, std::uint32_t salle) {
        TNetPublication* t = TablePublication(base);
        return t != nullptr && t->Handle() != nullptr &&
               !t->PublicationsDeRessource(std::uint8_t(TypeGenreRessource::Salle), salle).empty();
    };
    EnregistrerCreationTable(QStringLiteral("PUBLICATION"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetPublication::CreerTable(t, v, slot));
    });
    DefinirReglesFusion(QStringLiteral("PUBLICATION"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerPublicationPub).Construire());
    const auto supprimer = [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
        return SupprimerPublicationsPub(s.Base, numeros, s.Mode);
    };
    // A deleted resource takes its publications; the students through their own hook, in their order.
    for (std::uint8_t genre = 0; genre < NombreGenresRessourceEx; ++genre) {
        if (genre == GenreRessourceExEleve) continue;
        EnregistrerRegleDependants(NomTableDeCode(EGenreCodeTable::GenreRessourceEtendu, genre),
                                   RegleDependants(
                                       QStringLiteral("PUBLICATION.Ressource"), EActionDependants::Supprimer, 0,
                                       [genre](const TSuppressionReferencee& s) {
                                           TNetPublication* t = TablePublication(s.Base);
                                           return t != nullptr ? t->PublicationsDeRessource(genre, s.Numero)
                                                               : std::vector<std::uint32_t>{};
                                       },
                                       supprimer));
    }
    // A deleted calendar takes its publications (not those without a calendar).
    EnregistrerRegleDependants(QStringLiteral("CALENDRIER"),
                               RegleDependants(
                                   QStringLiteral("PUBLICATION.Calendrier"), EActionDependants::Supprimer, 0,
                                   [](const TSuppressionReferencee& s) {
                                       TNetPublication* t = TablePublication(s.Base);
                                       return t != nullptr && s.Numero != 0 ? t->PublicationsDeCalendrier(s.Numero)
                                                                            : std::vector<std::uint32_t>{};
                                   },
                                   supprimer));
    TDependantsEleve eleves;
    eleves.SupprimerPublications = [](TNetEleve& t, std::uint32_t eleve, std::uint8_t mode) -> IResultat {
        TNetPublication* p = TablePublication(t.Base());
        if (p == nullptr) return {};
        TArrayOfNumero numeros(false, false);
        for (const std::uint32_t n : p->PublicationsDeRessource(GenreRessourceExEleve, eleve))
            numeros.Ajouter(n);
        return SupprimerPublicationsPub(t.Base(), numeros, mode);
    };
    EnregistrerDependantsEleve(eleves);
    EnregistrerLecteurReferences(QStringLiteral("PUBLICATION"), [](INetBaseTables&, const void* article) {
        TArticlePublication a;
        std::memcpy(static_cast<void*>(&a), article, sizeof a);
        const QString table = a.GenreRessource < NombreGenresRessourceEx
                                  ? NomTableDeCode(EGenreCodeTable::GenreRessourceEtendu, a.GenreRessource)
                                  : QString();
        return std::vector<TReferenceLue>{{QStringLiteral("Ressource"), table, a.Ressource}};
    });
    // The usage of classes (bit 20) and teachers (bit 28).
    ServicesParcoursClasses().Utilisations[20] = [](INetBaseTables& base, std::uint32_t classe) {
        return ADesPublicationsPub(base, std::uint8_t(TypeGenreRessource::Classe), classe);
    };
    TestsUtilisationProfesseur()[28] = [](TNetProfesseur& t, std::uint32_t professeur) {
        return ADesPublicationsPub(t.Base(), std::uint8_t(TypeGenreRessource::Professeur), professeur);
    };
}
