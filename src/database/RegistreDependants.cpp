#include "database/RegistreDependants.h"

#include "database/NetBase.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

struct TReglesEnregistrees {
    std::vector<TRegleDependants> Regles; // registration order
};

std::map<QString, TReglesEnregistrees>& RegistreRegles() {
    static std::map<QString, TReglesEnregistrees> registre;
    return registre;
}

std::map<QString, TLecteurReferences>& RegistreLecteurs() {
    static std::map<QString, TLecteurReferences> registre;
    return registre;
}

std::vector<std::uint32_t> DependantsDe(const TRegleDependants& regle, const TSuppressionReferencee& s) {
    return regle.Collecter ? regle.Collecter(s) : std::vector<std::uint32_t>{};
}

// A table the base does not hold cannot tell: the reference is taken as live.
bool ReferenceVivante(INetBaseTables& base, const QString& table, std::uint32_t numero) {
    TNetXi* cible = base.TableXi(table);
    return cible == nullptr || cible->Handle() == nullptr || cible->Handle()->XiExiste(numero);
}

} // namespace

TRegleDependants
RegleDependants(QString Nom, EActionDependants Action, int Rang,
                std::function<std::vector<std::uint32_t>(const TSuppressionReferencee&)> Collecter,
                std::function<IResultat(const TSuppressionReferencee&, TArrayOfNumero&)> Traiter) {
    TRegleDependants regle;
    regle.Nom = std::move(Nom);
    regle.Action = Action;
    regle.Rang = Rang;
    regle.Collecter = std::move(Collecter);
    regle.Traiter = std::move(Traiter);
    return regle;
}

void EnregistrerRegleDependants(const QString& Referencee, TRegleDependants Regle) {
    std::vector<TRegleDependants>& regles = RegistreRegles()[Referencee.toUpper()].Regles;
    const auto meme = std::find_if(regles.begin(), regles.end(),
                                   [&](const TRegleDependants& r) { return r.Nom == Regle.Nom; });
    if (meme != regles.end())
        *meme = std::move(Regle);
    else
        regles.push_back(std::move(Regle));
}

std::vector<TRegleDependants> ReglesDependants(const QString& Referencee) {
    const auto it = RegistreRegles().find(Referencee.toUpper());
    if (it == RegistreRegles().end()) return {};
    std::vector<TRegleDependants> regles = it->second.Regles;
    std::stable_sort(regles.begin(), regles.end(),
                     [](const TRegleDependants& a, const TRegleDependants& b) { return a.Rang < b.Rang; });
    return regles;
}

void OublierReglesDependants(const QString& Referencee, const QString& Nom) {
    if (Referencee.isEmpty()) {
        RegistreRegles().clear();
    } else if (Nom.isEmpty()) {
        RegistreRegles().erase(Referencee.toUpper());
    } else if (const auto it = RegistreRegles().find(Referencee.toUpper()); it != RegistreRegles().end()) {
        std::erase_if(it->second.Regles, [&](const TRegleDependants& r) { return r.Nom == Nom; });
    }
}

void VerifierRefusDependants(const TSuppressionReferencee& Suppression) {
    for (const TRegleDependants& regle : ReglesDependants(Suppression.Table))
        if (regle.Action == EActionDependants::Refuser && !DependantsDe(regle, Suppression).empty())
            DeclencherErreurParCode(regle.CodeRefus, static_cast<std::int32_t>(Suppression.Numero));
}

void TraiterDependants(const TSuppressionReferencee& Suppression) {
    VerifierRefusDependants(Suppression);
    DeclencherSiErreur(ExecuterReglesDependants(Suppression));
}

IResultat ExecuterReglesDependants(const TSuppressionReferencee& Suppression) {
    for (const TRegleDependants& regle : ReglesDependants(Suppression.Table)) {
        if (regle.Action == EActionDependants::Refuser || !regle.Traiter) continue;
        const std::vector<std::uint32_t> numeros = DependantsDe(regle, Suppression);
        if (numeros.empty()) continue;
        TArrayOfNumero tableau(false, false);
        tableau.AjouterTableau(numeros);
        if (IResultat r = regle.Traiter(Suppression, tableau); EstEchec(r)) return r;
    }
    return {};
}

// ---- Rules over a reference field ----

std::vector<std::uint32_t> ArticlesReferencant(const TSuppressionReferencee& Suppression,
                                               const QString& Dependante, std::uint32_t Decalage) {
    std::vector<std::uint32_t> numeros;
    TNetXi* table = Suppression.Base.TableXi(Dependante);
    if (table == nullptr || table->Handle() == nullptr || Suppression.Numero == 0) return numeros;
    std::vector<unsigned char> article(table->Handle()->XiTailleArticle(), 0);
    if (Decalage + 4 > article.size()) return numeros;
    for (const std::uint32_t n : table->TousLesNumeros()) {
        std::uint32_t reference = 0;
        if (table->Handle()->XiLireDans(n, article.data()))
            std::memcpy(&reference, article.data() + Decalage, 4);
        if (reference == Suppression.Numero) numeros.push_back(n);
    }
    return numeros;
}

IResultat SupprimerArticlesDependants(const TSuppressionReferencee& Suppression, const QString& Dependante,
                                      const TArrayOfNumero& Numeros) {
    TNetXi* table = Suppression.Base.TableXi(Dependante);
    if (table == nullptr || table->Handle() == nullptr || Suppression.Mode == ModeVerifier) return {};
    for (const std::uint32_t n : Numeros.VersTableau())
        if (table->Handle()->XiExiste(n))
            if (IResultat r = table->SupprimerArticle(n); EstEchec(r)) return r;
    return {};
}

IResultat ReinitialiserArticlesDependants(const TSuppressionReferencee& Suppression,
                                          const QString& Dependante, const QString& Champ,
                                          const TArrayOfNumero& Numeros) {
    auto* table = dynamic_cast<TNetXiZEF*>(Suppression.Base.TableXi(Dependante));
    if (table == nullptr || table->Handle() == nullptr || Suppression.Mode == ModeVerifier) return {};
    const std::uint32_t valeur = Suppression.Remplacement;
    for (const std::uint32_t n : Numeros.VersTableau())
        if (table->Handle()->XiExiste(n))
            if (IResultat r = table->ModifierChamp(n, Champ, &valeur, sizeof valeur); EstEchec(r)) return r;
    return {};
}

TRegleDependants RegleChampReferenceDirecte(const QString& Dependante, const QString& Champ, int Rang) {
    TRegleDependants regle;
    regle.Nom = Dependante + QLatin1Char('.') + Champ;
    regle.Action = EActionDependants::Reinitialiser;
    regle.Rang = Rang;
    regle.Collecter = [Dependante, Champ](const TSuppressionReferencee& s) {
        auto* table = dynamic_cast<TNetXiZEF*>(s.Base.TableXi(Dependante));
        if (table == nullptr) return std::vector<std::uint32_t>{};
        const int indice = table->Description().IndiceChamp(Champ);
        if (indice < 0) return std::vector<std::uint32_t>{};
        return ArticlesReferencant(s, Dependante, table->Description().Champs[std::size_t(indice)].Decalage);
    };
    regle.Traiter = [Dependante, Champ](const TSuppressionReferencee& s, TArrayOfNumero& numeros) {
        return ReinitialiserArticlesDependants(s, Dependante, Champ, numeros);
    };
    return regle;
}

// ---- References the layouts do not declare ----

void EnregistrerLecteurReferences(const QString& Table, TLecteurReferences Lecteur) {
    RegistreLecteurs()[Table.toUpper()] = std::move(Lecteur);
}

void OublierLecteursReferences(const QString& Table) {
    if (Table.isEmpty())
        RegistreLecteurs().clear();
    else
        RegistreLecteurs().erase(Table.toUpper());
}

// ---- Check of every reference ----

std::vector<TReferenceOrpheline> ReferencesOrphelines(TNetBase& Base) {
    return ReferencesOrphelines(Base, Base.TablesXi());
}

std::vector<TReferenceOrpheline> ReferencesOrphelines(INetBaseTables& Base,
                                                      const std::vector<TNetXi*>& Tables) {
    std::vector<TReferenceOrpheline> orphelines;
    for (TNetXi* xi : Tables) {
        auto* table = dynamic_cast<TNetXiZEF*>(xi);
        if (table == nullptr || table->Handle() == nullptr) continue;
        const TDescriptionTable& description = table->Description();
        const auto lecteurs = RegistreLecteurs().find(table->Nom().toUpper());
        std::vector<unsigned char> article(description.TailleMemoire, 0);
        for (const std::uint32_t numero : table->TousLesNumeros()) {
            if (!table->Handle()->XiLireDans(numero, article.data())) continue;
            const auto signaler = [&](const QString& champ, const QString& cible, std::uint32_t reference) {
                if (reference != 0 && !ReferenceVivante(Base, cible, reference))
                    orphelines.push_back({table->Nom(), numero, champ, cible, reference});
            };
            for (const TChampArticle& champ : description.Champs) {
                if (champ.Genre != EGenreChamp::Reference) continue;
                for (std::uint32_t k = 0; k < champ.Nombre; ++k) {
                    std::uint32_t reference = 0;
                    std::memcpy(&reference, article.data() + champ.Decalage + 4 * k, 4);
                    signaler(champ.Nombre > 1 ? QStringLiteral("%1[%2]").arg(champ.Nom).arg(k) : champ.Nom,
                             champ.TableReferencee, reference);
                }
            }
            if (lecteurs == RegistreLecteurs().end() || !lecteurs->second) continue;
            for (const TReferenceLue& lue : lecteurs->second(Base, article.data()))
                if (!lue.Table.isEmpty()) signaler(lue.Champ, lue.Table, lue.Numero);
        }
    }
    return orphelines;
}

QString TexteReferenceOrpheline(const TReferenceOrpheline& r) {
    return QStringLiteral("%1 N°%2 : %3 = %4 N°%5 inexistant")
        .arg(r.Table)
        .arg(r.Numero)
        .arg(r.Champ, r.TableReferencee)
        .arg(r.Reference);
}
