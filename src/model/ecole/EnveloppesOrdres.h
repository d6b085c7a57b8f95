// The shared shape of the order wrappers through which windows and other areas change an entity table:
// each builds one order of the table in mode 0, runs it here and answers whether it succeeded, the
// failure added to Resultat (CumulerResultat). A creation makes the new record current and answers true
// only when that record can be read; deletions and field changes act on the table's current record, or
// on a record given by number with the table's cursor kept around them.
#pragma once
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "model/eleves/ListeCodee.h"

#include <cstdint>
#include <functional>
#include <memory>

// A creation order already built (in mode 0); the new record becomes current.
inline bool ExecuterCreationEnveloppe(TNetXi& Table, TOrdreDBReseauCreation& Ordre,
                                      IResultatParCode& Resultat) {
    if (!ExecuterOrdreReference(Ordre, Resultat)) return false;
    return Ordre.GetArticleCree() != 0 && Table.Handle() != nullptr &&
           Table.Handle()->XiLire(Ordre.GetArticleCree());
}

template <class R>
bool CreerSurModeleEnveloppe(TNetTableEntite<R>& Table, const TOrdresTable<R>& Ordres, const R& Modele,
                             IResultatParCode& Resultat) {
    auto ordre = Ordres.CreerSurModele(Modele, ModeFaire);
    return ExecuterCreationEnveloppe(Table, *ordre, Resultat);
}

// A unit or array order already built (in mode 0).
inline bool ExecuterEnveloppe(TOrdreReseau& Ordre, IResultatParCode& Resultat) {
    return ExecuterOrdreReference(Ordre, Resultat);
}

template <class R> bool SupprimerCourantEnveloppe(const TOrdresTable<R>& Ordres, IResultatParCode& Resultat) {
    auto ordre = Ordres.Supprimer(ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

template <class R>
bool SupprimerTableauEnveloppe(const TOrdresTable<R>& Ordres, TArrayOfNumero& Tableau,
                               IResultatParCode& Resultat) {
    auto ordre = Ordres.SupprimerTableau(&Tableau, ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

template <class R, class T>
bool ModifierCourantEnveloppe(const TOrdresTable<R>& Ordres, T R::*Membre, const T& Valeur,
                              IResultatParCode& Resultat) {
    auto ordre = Ordres.Modifier(Membre, Valeur, ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

template <class R, class T>
bool ModifierTableauEnveloppe(const TOrdresTable<R>& Ordres, TArrayOfNumero& Tableau, T R::*Membre,
                              const T& Valeur, IResultatParCode& Resultat) {
    auto ordre = Ordres.ModifierTableau(&Tableau, Membre, Valeur, ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

// Action on record Numero made current, the cursor kept; (Module, 3, Numero) added to Resultat and false
// when Numero is no live record.
template <class R>
bool SurArticleEnveloppe(TNetTableEntite<R>& Table, std::int32_t Module, std::uint32_t Numero,
                         IResultatParCode& Resultat, const std::function<bool()>& Action) {
    R article{};
    if (Numero == 0 || Table.Handle() == nullptr || !Table.LireArticle(Numero, article)) {
        CumulerResultat(
            std::make_shared<TResultatParCode>(Module, CodeElementInexistant, std::int32_t(Numero)),
            Resultat);
        return false;
    }
    XiGardeCourant garde(*Table.Handle());
    Table.Handle()->XiLire(Numero);
    return Action();
}
