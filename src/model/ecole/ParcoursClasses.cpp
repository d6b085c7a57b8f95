#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/OrdresZEF_Classe.h"

#include <algorithm>

namespace {

TServicesParcoursClasses& ServicesDuParcours() {
    static TServicesParcoursClasses services;
    return services;
}

std::uint32_t derniereUtilisation = 0;

// Index 0 names the creation order, which is the ident index of the record store.
int IndexXi(int numIndex) {
    return numIndex == 0 ? 1 : numIndex;
}

bool Parcourir(TNetClasse& table, int numIndex, const std::function<bool()>& filtre,
               const TActionClasse& action) {
    if (table.Handle() == nullptr) return false;
    TXi& xi = *table.Handle();
    return xi.XiPourChaque(
        IndexXi(numIndex), [&]() { return action(xi.XiNumeroCourant()); }, filtre, true);
}

std::uint32_t Collecter(TNetClasse& table, const std::function<bool()>& filtre, TArrayOfNumero& tableau) {
    tableau.Vider();
    Parcourir(table, 0, filtre, [&](std::uint32_t n) {
        tableau.Ajouter(n);
        return false;
    });
    return std::uint32_t(tableau.Nombre());
}

bool Contient(const std::vector<std::uint32_t>& v, std::uint32_t n) {
    return std::find(v.begin(), v.end(), n) != v.end();
}

void AjouterSansDoublon(std::vector<std::uint32_t>& v, std::uint32_t n) {
    if (!Contient(v, n)) v.push_back(n);
}

} // namespace

TServicesParcoursClasses& ServicesParcoursClasses() {
    return ServicesDuParcours();
}

void ReinitialiserServicesParcoursClasses() {
    ServicesDuParcours() = TServicesParcoursClasses{};
    derniereUtilisation = 0;
}

// ---- Head count ----

std::uint32_t EffectifSaisiDeClasse(const TNetClasse& table, std::uint32_t numero) {
    TArticleClasse a{};
    return table.Handle() != nullptr && numero != 0 && table.LireArticle(numero, a) ? a.Effectif : 0;
}

std::uint32_t EffectifCalculeDeClasse(TNetClasse& table, std::uint32_t numero) {
    const auto& f = ServicesParcoursClasses().EffectifCalcule;
    return f ? f(table.Base(), numero) : 0;
}

std::uint32_t EffectifDeClasse(TNetClasse& table, std::uint32_t numero) {
    const std::uint32_t saisi = EffectifSaisiDeClasse(table, numero);
    return saisi != 0 ? saisi : EffectifCalculeDeClasse(table, numero);
}

// ---- Filters ----

bool ClasseCouranteDeCalendrier(TNetClasse& t, std::uint32_t v) {
    return t.Courant().Calendrier == v;
}
bool ClasseCouranteDeNiveau(TNetClasse& t, std::uint32_t v) {
    return t.Courant().Niveau == v;
}
bool ClasseCouranteDeProfPrincipal(TNetClasse& t, std::uint32_t v) {
    return t.Courant().ProfPrincipal == v;
}
bool ClasseCouranteDeProfPrincipal2(TNetClasse& t, std::uint32_t v) {
    return t.Courant().ProfPrincipal2 == v;
}
bool ClasseCouranteDeProfsPrincipaux(TNetClasse& t, std::uint32_t v) {
    return t.Courant().ProfPrincipal == v || t.Courant().ProfPrincipal2 == v;
}
bool ClasseCouranteDeDivisionGEP(TNetClasse& t, std::uint32_t v) {
    return t.Courant().DivisionGEP == v;
}
bool ClasseCouranteDEtablissement(TNetClasse& t, std::uint32_t v) {
    return t.Courant().Etablissement == v;
}

// ---- Walks ----

bool ParcourirClasses(TNetClasse& t, int numIndex, const TActionClasse& action) {
    return Parcourir(t, numIndex, {}, action);
}
bool ParcourirClassesDeCalendrier(TNetClasse& t, std::uint32_t v, const TActionClasse& action) {
    return Parcourir(
        t, 0, [&] { return ClasseCouranteDeCalendrier(t, v); }, action);
}
bool ParcourirClassesDeNiveau(TNetClasse& t, std::uint32_t v, const TActionClasse& action, int numIndex) {
    return Parcourir(
        t, numIndex, [&] { return ClasseCouranteDeNiveau(t, v); }, action);
}
bool ParcourirClassesDeProfPrincipal(TNetClasse& t, std::uint32_t v, const TActionClasse& action) {
    return Parcourir(
        t, 0, [&] { return ClasseCouranteDeProfPrincipal(t, v); }, action);
}
bool ParcourirClassesDeProfPrincipal2(TNetClasse& t, std::uint32_t v, const TActionClasse& action) {
    return Parcourir(
        t, 0, [&] { return ClasseCouranteDeProfPrincipal2(t, v); }, action);
}
bool ParcourirClassesDeProfsPrincipaux(TNetClasse& t, std::uint32_t v, const TActionClasse& action) {
    return Parcourir(
        t, 2, [&] { return ClasseCouranteDeProfsPrincipaux(t, v); }, action);
}
bool ParcourirClassesDeDivisionGEP(TNetClasse& t, std::uint32_t v, const TActionClasse& action) {
    return Parcourir(
        t, 0, [&] { return ClasseCouranteDeDivisionGEP(t, v); }, action);
}

std::uint32_t NombreDeClassesDeProfPrincipal(TNetClasse& t, std::uint32_t v) {
    std::uint32_t n = 0;
    ParcourirClassesDeProfPrincipal(t, v, [&](std::uint32_t) { return ++n, false; });
    return n;
}
std::uint32_t NombreDeClassesDeProfPrincipal2(TNetClasse& t, std::uint32_t v) {
    std::uint32_t n = 0;
    ParcourirClassesDeProfPrincipal2(t, v, [&](std::uint32_t) { return ++n, false; });
    return n;
}

// ---- Twins on the current record of another table ----

namespace {

// The current record of that table of the class table's base; false when the table is absent.
bool CourantDe(TNetClasse& t, const char* nom, std::uint32_t& numero) {
    TNetXi* autre = t.Base().TableXi(QString::fromLatin1(nom));
    if (autre == nullptr || autre->Handle() == nullptr) return false;
    numero = autre->Handle()->XiNumeroCourant();
    return true;
}

} // namespace

bool ParcourirClassesDuNiveauCourant(TNetClasse& t, const TActionClasse& action) {
    std::uint32_t v = 0;
    return CourantDe(t, "NIVEAU", v) && ParcourirClassesDeNiveau(t, v, action, 0);
}
bool ParcourirClassesDuProfPrincipalCourant(TNetClasse& t, const TActionClasse& action) {
    std::uint32_t v = 0;
    return CourantDe(t, "PROFESSEUR", v) && ParcourirClassesDeProfPrincipal(t, v, action);
}
bool ParcourirClassesDuProfPrincipal2Courant(TNetClasse& t, const TActionClasse& action) {
    std::uint32_t v = 0;
    return CourantDe(t, "PROFESSEUR", v) && ParcourirClassesDeProfPrincipal2(t, v, action);
}
bool ParcourirClassesDuProfsPrincipauxCourant(TNetClasse& t, const TActionClasse& action) {
    std::uint32_t v = 0;
    return CourantDe(t, "PROFESSEUR", v) && ParcourirClassesDeProfsPrincipaux(t, v, action);
}
bool ParcourirClassesDeLaDivisionGEPCourante(TNetClasse& t, const TActionClasse& action) {
    std::uint32_t v = 0;
    return CourantDe(t, "DIVISIONGEP", v) && ParcourirClassesDeDivisionGEP(t, v, action);
}
std::uint32_t NombreDeClassesDuProfPrincipalCourant(TNetClasse& t) {
    std::uint32_t v = 0;
    return CourantDe(t, "PROFESSEUR", v) ? NombreDeClassesDeProfPrincipal(t, v) : 0;
}
std::uint32_t NombreDeClassesDuProfPrincipal2Courant(TNetClasse& t) {
    std::uint32_t v = 0;
    return CourantDe(t, "PROFESSEUR", v) ? NombreDeClassesDeProfPrincipal2(t, v) : 0;
}

// ---- Collectors ----

std::uint32_t TableauClassesDeCalendrier(TNetClasse& t, std::uint32_t v, TArrayOfNumero& a) {
    return Collecter(
        t, [&] { return ClasseCouranteDeCalendrier(t, v); }, a);
}
std::uint32_t TableauClassesDeNiveau(TNetClasse& t, std::uint32_t v, TArrayOfNumero& a) {
    return Collecter(
        t, [&] { return ClasseCouranteDeNiveau(t, v); }, a);
}
std::uint32_t TableauClassesDeProfPrincipal(TNetClasse& t, std::uint32_t v, TArrayOfNumero& a) {
    return Collecter(
        t, [&] { return ClasseCouranteDeProfPrincipal(t, v); }, a);
}
std::uint32_t TableauClassesDeProfPrincipal2(TNetClasse& t, std::uint32_t v, TArrayOfNumero& a) {
    return Collecter(
        t, [&] { return ClasseCouranteDeProfPrincipal2(t, v); }, a);
}
std::uint32_t TableauClassesDeDivisionGEP(TNetClasse& t, std::uint32_t v, TArrayOfNumero& a) {
    return Collecter(
        t, [&] { return ClasseCouranteDeDivisionGEP(t, v); }, a);
}

void EnsembleClassesDeNiveau(TNetClasse& t, std::uint32_t niveau, TypeTableauIndices& ensemble) {
    ensemble.Vider();
    std::function<bool()> filtre;
    if (niveau != 0) filtre = [&] { return ClasseCouranteDeNiveau(t, niveau); };
    Parcourir(t, 0, filtre, [&](std::uint32_t n) {
        ensemble.AjouterIndice(n);
        return false;
    });
}

bool AjouterRangClasseCourante(TNetClasse& t, TArrayOfNumero& tableau) {
    tableau.Ajouter(t.Handle()->XiPosition(2));
    return false;
}

bool NiveauMaxClasseCourante(TNetClasse& t, std::uint32_t& niveauMax) {
    niveauMax = std::max(niveauMax, t.Courant().Niveau);
    return false;
}

void AjouterProfsPrincipauxClasseCourante(TNetClasse& t, TypeTableauIndices& indices) {
    TNetProfesseur* profs = t.Professeurs();
    const std::uint32_t defaut = profs != nullptr ? profs->NumeroDeProfesseurParDefaut() : 0;
    const TArticleClasse& c = t.Courant();
    if (c.ProfPrincipal == defaut) return;
    indices.AjouterIndice(c.ProfPrincipal);
    if (c.ProfPrincipal2 != defaut) indices.AjouterIndice(c.ProfPrincipal2);
}

// ---- Usage ----

std::uint32_t UtilisationsClasseCourante(TNetClasse& t, std::uint32_t demandes) {
    std::uint32_t resultat = 0;
    const std::uint32_t classe = t.Handle() != nullptr ? t.Handle()->XiNumeroCourant() : 0;
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t masque = 1u << bit;
        if ((demandes & masque) == 0 || bit == 5 || classe == 0) continue;
        bool utilise = false;
        if (bit == 0) {
            utilise = t.Courant().Nom.Longueur == 0;
        } else if (const auto& test = ServicesParcoursClasses().Utilisations[std::size_t(bit)]) {
            // The test may walk other tables; the class stays current for the next one.
            XiGardeCourant garde(*t.Handle());
            utilise = test(t.Base(), classe);
        }
        if (utilise) resultat |= masque;
    }
    derniereUtilisation = resultat;
    return resultat;
}

std::uint32_t DerniereUtilisationClasse() {
    return derniereUtilisation;
}

// ---- Calendar change ----

void InitialiserPropagationCalendrier(TPropagationCalendrier& p) {
    p = TPropagationCalendrier{};
}

bool ChangementCalendrierBloque(TNetClasse& t, std::uint32_t classe, std::uint32_t calendrier) {
    const auto& f = ServicesParcoursClasses().ChangementCalendrierBloque;
    return f && f(t.Base(), classe, calendrier);
}

void CollecterClassesLiees(TNetClasse& t, std::uint32_t calendrier, std::uint32_t classe,
                           TPropagationCalendrier& p) {
    if (ChangementCalendrierBloque(t, classe, calendrier)) {
        p.Possible = false;
        return;
    }
    const TServicesParcoursClasses& s = ServicesParcoursClasses();
    INetBaseTables& base = t.Base();
    std::vector<std::uint32_t> front{classe};
    const auto aRetirer = [&](std::uint32_t n) {
        return n == classe || Contient(p.Liees, n) || Contient(front, n);
    };
    for (;;) {
        std::vector<std::uint32_t> candidats;
        for (std::uint32_t c : front) {
            if (!s.GroupesDeClasse || !s.ClassesDuGroupe) break;
            for (std::uint32_t g : s.GroupesDeClasse(base, c))
                for (std::uint32_t autre : s.ClassesDuGroupe(base, g))
                    AjouterSansDoublon(candidats, autre);
        }
        std::erase_if(candidats, aRetirer);
        if (s.ClassesParCoursCommuns) {
            std::vector<std::uint32_t> sources = front;
            sources.insert(sources.end(), candidats.begin(), candidats.end());
            for (std::uint32_t c : sources)
                for (std::uint32_t autre : s.ClassesParCoursCommuns(base, c))
                    AjouterSansDoublon(candidats, autre);
            std::erase_if(candidats, aRetirer);
        }
        for (std::uint32_t c : candidats)
            if (ChangementCalendrierBloque(t, c, calendrier)) {
                p.Bloquantes.push_back(c);
                p.Possible = false;
            }
        p.Liees.insert(p.Liees.end(), candidats.begin(), candidats.end());
        if (candidats.empty()) break;
        front = std::move(candidats);
    }
}

void PreparerChangementCalendrier(TNetClasse& t, std::uint32_t calendrier, std::uint32_t classe,
                                  TPropagationCalendrier& p) {
    TArticleClasse a{};
    if (t.LireArticle(classe, a) && a.Calendrier == calendrier) return;
    const auto& dependent = ServicesParcoursClasses().DisponibilitesDependent;
    const auto touchees = [&](std::uint32_t c) { return dependent && dependent(t.Base(), c, calendrier); };
    p.DisponibilitesTouchees = touchees(classe);
    CollecterClassesLiees(t, calendrier, classe, p);
    if (!p.Possible) {
        p.DisponibilitesTouchees = false;
        return;
    }
    for (const auto* liste : {&p.Liees, &p.Supplementaires})
        for (std::uint32_t c : *liste) {
            if (p.DisponibilitesTouchees) return;
            p.DisponibilitesTouchees = touchees(c);
        }
}

IResultat ChangerCalendrierClasseEtLiees(TNetClasse& t, std::uint32_t classe, std::uint32_t calendrier) {
    TPropagationCalendrier p;
    InitialiserPropagationCalendrier(p);
    PreparerChangementCalendrier(t, calendrier, classe, p);
    TArrayOfNumero classes(false, false);
    classes.Ajouter(classe);
    for (const auto* liste : {&p.Liees, &p.Supplementaires})
        for (std::uint32_t c : *liste)
            if (!classes.Contient(c)) classes.Ajouter(c);
    TOrdreModifierTableauClasses ordre(&classes, t, ModificationCalendrierClasse(calendrier), ModeFaire);
    return ordre.Executer();
}

void ClassesLieesAuChangementDeCalendrier(TNetClasse& t, std::uint32_t classe, TypeTableauIndices& indices) {
    std::uint32_t calendrier = 0;
    if (const auto& rang1 = ServicesParcoursClasses().CalendrierDeRang1) {
        calendrier = rang1(t.Base());
    } else if (TNetXi* calendriers = t.Calendriers()) {
        const std::vector<std::uint32_t> tous = calendriers->Handle()->XiListerNumeros(1);
        calendrier = tous.empty() ? 0 : tous.front();
    }
    TPropagationCalendrier p;
    PreparerChangementCalendrier(t, calendrier, classe, p);
    indices.Vider();
    for (std::uint32_t c : p.Liees)
        indices.AjouterIndice(c);
}
