// The one form of a field order: a field change of a typed record table is declared once
// (TModificationChamp: what it writes, its checks and its follow-up) and run by the one field order
// (TOrdreModificationChamp) and its array form (TOrdreTableauModificationChamp). A table declares its
// change type (deriving from TModificationChamp<R>, with its module number as M::Module) and one
// factory per field; a plain field order is then a few lines of declaration.
//
// The order, on the table's current record (or the record given to ExecuterSurArticle), runs in this
// order: the argument check (VerifierArgument; the failure flag of a conversion (Echec) refuses a
// change that names a reference, or any change when M::EchecSansReference, with 11); the checked
// reference (11 with the value, or CodeReference) unless ReferenceApresCible; the target (3); the change
// made on a copy of the record (Appliquer, then the derived-write step Deriver); "not the default
// record" (ParDefaut: 8); the table's own checks of the change (VerifierCible); the reference when
// ReferenceApresCible; then, unless in ModeVerifier, the write (4 with the record) and the follow-up
// (Suite: a failure it raises is cumulated under 4 with the record).
//
// The generic field orders of declared tables (TOrdresTable<R>::Modifier, database/OrdresTable.h) are
// changes of this form too: the table's rules and the declared reference are their VerifierCible.
#pragma once
#include "core/Xi.h"
#include "database/OrdreReseau.h"
#include "database/OrdresTable.h"
#include "database/RegistreDependants.h"

#include <QtCore/QString>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class INetBaseTables;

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

// ---- Entry points ----
// The change run in ModeFaire on Table, the table of the current base slot (null when there is none:
// code 3, number -1, under M::Module); the order's result.

template <class TTable, class M> IResultat ExecuterModificationChamp(TTable* Table, const M& Modification) {
    if (Table == nullptr) return std::make_shared<TResultatParCode>(M::Module, CodeElementInexistant, -1);
    TOrdreModificationChamp<TTable, M> ordre(*Table, Modification, ModeFaire);
    return ordre.Executer();
}

// Record Numero made current for the time of the order, the cursor restored after; code 3 with Numero,
// and no order built, when it does not exist.
template <class TTable, class M>
IResultat ExecuterModificationChampSurArticle(TTable* Table, std::uint32_t Numero, const M& Modification) {
    if (Table == nullptr) return std::make_shared<TResultatParCode>(M::Module, CodeElementInexistant, -1);
    XiGardeCourant garde(*Table->Handle());
    if (Numero == 0 || !Table->Handle()->XiLire(Numero))
        return std::make_shared<TResultatParCode>(M::Module, CodeElementInexistant,
                                                  static_cast<std::int32_t>(Numero));
    return ExecuterModificationChamp(Table, Modification);
}

template <class TTable, class M>
IResultat ExecuterModificationChampTableau(TTable* Table, TArrayOfNumero& Numeros, const M& Modification) {
    if (Table == nullptr) return std::make_shared<TResultatParCode>(M::Module, CodeElementInexistant, -1);
    TOrdreTableauModificationChamp<TTable, M> ordre(&Numeros, *Table, Modification, ModeFaire);
    return ordre.Executer();
}

// ---- Dependants ----

// The resets of the references of a table of field changes (TTable, registered as Dependante),
// declared field by field: when a record of the referenced table is deleted, the records naming it get
// the change made for the replacement, through the array field order in the deletion's mode. The
// references that the layout keeps as bytes (per-year blocks, fields it converts itself) are also read
// by the check of every reference. Enregistrer registers them all (again: in place).
template <class TTable, class M> class TDependantsChamps {
public:
    using R = typename M::Article;
    using TModification = std::function<M(std::uint32_t)>;

    explicit TDependantsChamps(QString Dependante) : dependante_(std::move(Dependante)) {}

    // Field Champ; NonDeclaree: the layout does not declare it as a reference.
    TDependantsChamps& Reference(const char* Table, const char* Nom, std::uint32_t R::*Champ, int Rang,
                                 TModification Modification, bool NonDeclaree = false) {
        return Ajouter(Table, QString::fromLatin1(Nom), DecalageMembre(Champ), Rang, std::move(Modification),
                       NonDeclaree);
    }
    // Field Champ of year block Genre of Annees (kept as bytes by the layout).
    template <class A, std::size_t N>
    TDependantsChamps& ReferenceAnnee(const char* Table, const char* Nom, A (R::*Annees)[N], int Genre,
                                      std::uint32_t A::*Champ, int Rang,
                                      M (*Modification)(std::uint32_t, int)) {
        const std::uint32_t decalage =
            DecalageMembre(Annees) + std::uint32_t(Genre) * sizeof(A) + DecalageMembre(Champ);
        return Ajouter(
            Table, QStringLiteral("Annees[%1].%2").arg(Genre).arg(QLatin1String(Nom)), decalage, Rang,
            [Modification, Genre](std::uint32_t v) { return Modification(v, Genre); }, true);
    }

    void Enregistrer() const {
        std::vector<TReferenceLue> lues;
        for (const TChampDependant& c : champs_) {
            EnregistrerRegleDependants(c.Table, Regle(c));
            if (c.NonDeclaree) lues.push_back({c.Nom, c.Table, c.Decalage});
        }
        if (lues.empty()) return;
        // The reader answers the values at the places noted in Numero.
        EnregistrerLecteurReferences(dependante_, [lues](INetBaseTables&, const void* article) {
            std::vector<TReferenceLue> valeurs = lues;
            for (TReferenceLue& v : valeurs)
                std::memcpy(&v.Numero, static_cast<const unsigned char*>(article) + v.Numero, 4);
            return valeurs;
        });
    }

private:
    struct TChampDependant {
        QString Table, Nom;
        std::uint32_t Decalage;
        int Rang;
        TModification Modification;
        bool NonDeclaree;
    };

    TDependantsChamps& Ajouter(const char* Table, QString Nom, std::uint32_t Decalage, int Rang,
                               TModification Modification, bool NonDeclaree) {
        champs_.push_back({QString::fromLatin1(Table), std::move(Nom), Decalage, Rang,
                           std::move(Modification), NonDeclaree});
        return *this;
    }

    TRegleDependants Regle(const TChampDependant& c) const {
        const QString dependante = dependante_;
        const std::uint32_t decalage = c.Decalage;
        return RegleDependants(
            dependante + QLatin1Char('.') + c.Nom, EActionDependants::Reinitialiser, c.Rang,
            [dependante, decalage](const TSuppressionReferencee& s) {
                return ArticlesReferencant(s, dependante, decalage);
            },
            [dependante, modification = c.Modification](const TSuppressionReferencee& s,
                                                        TArrayOfNumero& numeros) -> IResultat {
                auto* table = dynamic_cast<TTable*>(s.Base.TableXi(dependante));
                if (table == nullptr) return {};
                TOrdreTableauModificationChamp<TTable, M> ordre(&numeros, *table,
                                                                modification(s.Remplacement), s.Mode);
                return ordre.Executer();
            });
    }

    QString dependante_;
    std::vector<TChampDependant> champs_;
};
