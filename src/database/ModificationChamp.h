// A field change of a typed record table, described once for the orders that apply it: what it writes
// into the record and the reference it names, checked before the record is written. The field-change
// order of such a table and its entry points are made from it; each table keeps its own checks, module
// number and way of handing the result back.
#pragma once
#include "core/Xi.h"
#include "database/OrdreReseau.h"
#include "database/OrdresTable.h"
#include "database/RegistreDependants.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class INetBaseTables;

template <class R> struct TModificationChamp {
    using Article = R;
    std::function<void(R&)> Appliquer;
    QString Table;            // the referenced table; empty: no reference
    std::uint32_t Valeur = 0; // the reference
    bool Obligatoire = false; // 0 is refused too
};

// Code (with Valeur) when a reference to Table (set) names no live record of that table; 0 is checked
// only for a mandatory reference.
void VerifierReferenceChamp(INetBaseTables& Base, const QString& Table, std::uint32_t Valeur,
                            bool Obligatoire, std::int32_t Code = CodeEntiteReferenceeInexistante);
template <class R>
void VerifierReferenceChamp(INetBaseTables& Base, const TModificationChamp<R>& Modification) {
    VerifierReferenceChamp(Base, Modification.Table, Modification.Valeur, Modification.Obligatoire);
}

// ---- Factories (M: TModificationChamp<R> or a type derived from it) ----

template <class M> M ModificationSimple(std::function<void(typename M::Article&)> Appliquer) {
    M m;
    m.Appliquer = std::move(Appliquer);
    return m;
}

// The reference Valeur to Table, written into field Champ.
template <class M>
M ModificationReference(const char* Table, std::uint32_t Valeur, std::uint32_t M::Article::*Champ) {
    M m = ModificationSimple<M>([Champ, Valeur](typename M::Article& a) { a.*Champ = Valeur; });
    m.Table = QString::fromLatin1(Table);
    m.Valeur = Valeur;
    return m;
}

// The year kinds of a record are the entries of its Annees array.
template <class R> constexpr bool GenreAnneeValide(int Genre) {
    return Genre >= 0 && Genre < static_cast<int>(std::extent_v<decltype(R::Annees)>);
}

// Field Champ of year kind Genre; a year kind outside the record's writes nothing.
template <class M, class A, class T>
M ModificationAnnee(std::type_identity_t<T> Valeur, int Genre, T A::*Champ) {
    using R = typename M::Article;
    static_assert(std::is_same_v<std::remove_extent_t<decltype(R::Annees)>, A>);
    return ModificationSimple<M>([Valeur, Genre, Champ](R& a) {
        if (GenreAnneeValide<R>(Genre)) a.Annees[Genre].*Champ = Valeur;
    });
}

template <class M, class A>
M ModificationReferenceAnnee(const char* Table, std::uint32_t Valeur, int Genre, std::uint32_t A::*Champ,
                             bool Obligatoire) {
    M m = ModificationAnnee<M>(Valeur, Genre, Champ);
    m.Table = QString::fromLatin1(Table);
    m.Valeur = Valeur;
    m.Obligatoire = Obligatoire;
    return m;
}

// ---- The order ----

// The change of the table's current record (or of the record given to ExecuterSurArticle): the table's
// checks before the target is read (VerifierModification) and once it is read (VerifierCible), then,
// unless in ModeVerifier, the change applied to the record and written (4 with the record when that
// fails).
template <class TTable, class M> class TOrdreModificationChamp : public TOrdreDBReseauUnitaire {
protected:
    TOrdreModificationChamp(TTable& Table, M Modification, std::uint8_t Mode)
        : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), modification_(std::move(Modification)) {}

    virtual void VerifierModification() = 0;
    virtual void VerifierCible(std::uint32_t /*Numero*/) {}

    IResultat Traiter() override {
        const std::uint32_t n = GetArticle();
        const auto num = static_cast<std::int32_t>(n);
        return TraiterEntite(CodeModificationImpossible, num, [this, n, num]() -> IResultat {
            VerifierModification();
            LireArticleCible();
            VerifierCible(n);
            if (GetMode() == ModeVerifier) return {};
            typename M::Article a = table_.Courant();
            if (modification_.Appliquer) modification_.Appliquer(a);
            if (EstEchec(table_.ModifierArticle(n, a)))
                DeclencherErreurParCode(CodeModificationImpossible, num);
            return {};
        });
    }

    TTable& table_;
    M modification_;
};

// ---- Entry points ----
// The change run in ModeFaire on Table, the table of the current base slot (null when there is none:
// code 3, number -1, under Module); the order's result.

template <class TOrdre, class TTable, class M>
IResultat ExecuterModificationChamp(TTable* Table, std::int32_t Module, const M& Modification) {
    if (Table == nullptr) return std::make_shared<TResultatParCode>(Module, CodeElementInexistant, -1);
    TOrdre ordre(*Table, Modification, ModeFaire);
    return ordre.Executer();
}

// Record Numero made current for the time of the order, the cursor restored after; code 3 with Numero,
// and no order built, when it does not exist.
template <class TOrdre, class TTable, class M>
IResultat ExecuterModificationChampSurArticle(TTable* Table, std::int32_t Module, std::uint32_t Numero,
                                              const M& Modification) {
    if (Table == nullptr) return std::make_shared<TResultatParCode>(Module, CodeElementInexistant, -1);
    XiGardeCourant garde(*Table->Handle());
    if (Numero == 0 || !Table->Handle()->XiLire(Numero))
        return std::make_shared<TResultatParCode>(Module, CodeElementInexistant,
                                                  static_cast<std::int32_t>(Numero));
    return ExecuterModificationChamp<TOrdre>(Table, Module, Modification);
}

template <class TOrdreTableau, class TTable, class M>
IResultat ExecuterModificationChampTableau(TTable* Table, std::int32_t Module, TArrayOfNumero& Numeros,
                                           const M& Modification) {
    if (Table == nullptr) return std::make_shared<TResultatParCode>(Module, CodeElementInexistant, -1);
    TOrdreTableau ordre(&Numeros, *Table, Modification, ModeFaire);
    return ordre.Executer();
}

// ---- Dependants ----

// The reset of a reference of a table whose orders take field changes (TTable, array order
// TOrdreTableau built as (numbers, table, change, mode)): when a record of the referenced table is
// deleted, the records whose u32 at Decalage names it get Modification(replacement) in the deletion's
// mode. Per-year references are given by their place in the record.
template <class TOrdreTableau, class TTable, class M>
TRegleDependants RegleReinitialisationChamp(const QString& Dependante, const QString& Nom,
                                            std::uint32_t Decalage, int Rang,
                                            std::function<M(std::uint32_t)> Modification) {
    TRegleDependants regle;
    regle.Nom = Dependante + QLatin1Char('.') + Nom;
    regle.Rang = Rang;
    regle.Collecter = [Dependante, Decalage](const TSuppressionReferencee& s) {
        return ArticlesReferencant(s, Dependante, Decalage);
    };
    regle.Traiter = [Dependante, Modification = std::move(Modification)](
                        const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
        auto* table = dynamic_cast<TTable*>(s.Base.TableXi(Dependante));
        if (table == nullptr) return {};
        TOrdreTableau ordre(&numeros, *table, Modification(s.Remplacement), s.Mode);
        return ordre.Executer();
    };
    return regle;
}
