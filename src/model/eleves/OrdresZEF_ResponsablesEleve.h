// The orders of the student-responsible links (module 136) and of the kinships (module 80), and the
// rules by which the deletion of a responsible, a kinship or a student reaches the links.
//
// Links: creation on a model checks the student (46), the responsibles (15 each), two equal
// responsibles (140), then the student's link already held (39, the holder); setting responsible 1 to
// the link's responsible 2 (or the reverse) gives 140. Kinships: a long label held (ignoring case)
// gives 39 on creation and 4 on change.
#pragma once
#include "database/OrdresTable.h"
#include "model/eleves/WinResponsablesEleve.h"

constexpr std::int32_t CodeResponsableInexistantLien = 15;
constexpr std::int32_t CodeEleveInexistantLien = 46;
constexpr std::int32_t CodeResponsableAffecteInexistant = 54;
constexpr std::int32_t CodeResponsablesIdentiques = 140;

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresResponsablesEleve();
TOrdresTable<TArticleResponsablesEleve> OrdresResponsablesEleve(TNetResponsablesEleve& table);
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresLienParente();
TOrdresTable<TArticleLienParente> OrdresLienParente(TNetLienParente& table);

// Puts "no responsible" in place of responsible R in the target link (54 when R does not exist, 3 for a
// missing target), and deletes the link when it names no responsible any more; a failing step gives 4
// with the target.
class TOrdreAffecterResponsableParDefautAResponsablesEleve : public TOrdreDBReseauUnitaire {
public:
    TOrdreAffecterResponsableParDefautAResponsablesEleve(TNetResponsablesEleve& table,
                                                         std::uint32_t responsable, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleResponsablesEleve; }

protected:
    IResultat Traiter() override;

private:
    TNetResponsablesEleve& table_;
    std::uint32_t responsable_;
};

// The same on each link of the array (failures under code 4).
std::unique_ptr<TOrdreTableauUnitaire> OrdreAffecterResponsableParDefautATableauResponsablesEleve(
    TNetResponsablesEleve& table, TArrayOfNumero* liens, std::uint32_t responsable, std::uint8_t mode);

// Takes responsible `rang` (1 or 2) of the student's link away from him: when the student is that
// responsible's only child the responsible is deleted (with his whole cascade); otherwise only his
// place in this link goes (the link with it when it is left empty). Nothing without link or
// responsible. The student-orders' hook.
IResultat DetacherResponsableDEleve(TNetResponsablesEleve& table, std::uint32_t eleve, std::uint32_t rang,
                                    std::uint8_t mode);

// ---- Operations on the tables of the current base slot (mode 0; the failure into `resultat`) ----
// For the links of the given students: responsible 1 summoned to the meetings, responsible 2 not (two
// array orders, mode 0; their results are not reported). A student without a link is passed over.
void ConvoquerSeulementResponsable1(const TArrayOfNumero& eleves);

// An empty link for the student; it becomes current.
bool CreerResponsablesEleve(std::uint32_t eleve, IResultat* resultat = nullptr);
bool CreerResponsablesEleveSurModele(const TArticleResponsablesEleve& modele, IResultat* resultat = nullptr);
// One field of link `numero` (current record kept): code 3 when it is missing.
template <class T>
bool ModifierChampResponsablesEleve(std::uint32_t numero, T TArticleResponsablesEleve::*membre,
                                    const T& valeur, IResultat* resultat = nullptr) {
    TNetResponsablesEleve* t = ResponsablesEleveBaseCourante();
    if (t == nullptr || !t->LienExiste(numero))
        return ConclureResultat(std::make_shared<TResultatParCode>(
                                    ModuleResponsablesEleve, CodeElementInexistant, std::int32_t(numero)),
                                resultat);
    XiGardeCourant garde(*t->Handle());
    t->Handle()->XiLire(numero);
    return ConclureResultat(OrdresResponsablesEleve(*t).Modifier(membre, valeur, ModeFaire)->Executer(),
                            resultat);
}
bool AffecterResponsableParDefautAResponsablesEleve(std::uint32_t lien, std::uint32_t responsable,
                                                    IResultat* resultat = nullptr);
bool SupprimerResponsablesEleve(std::uint32_t lien, IResultat* resultat = nullptr);
// A kinship of that long label (cut to 40); it becomes current.
bool CreerLienParente(const QString& libelleLong, IResultat* resultat = nullptr);
bool SupprimerLienParente(std::uint32_t numero, IResultat* resultat = nullptr);

// The rules of dependants: a deleted responsible leaves the links (second then first place, through
// TOrdreAffecterResponsableParDefautAResponsablesEleve); a deleted kinship leaves the links and the GEP
// links; a deleted student takes his responsibles away (the student orders' hooks) and his link.
// Idempotent.
void EnregistrerReglesDependantsResponsablesEleve();
