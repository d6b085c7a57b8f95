#include "model/eleves/OrdresZEF_Eleve.h"

#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"
#include "model/ecole/DecalageDatesBase.h"
#include "model/eleves/AccesEleves.h"
#include "model/eleves/WinLieuAvant14.h"
#include "model/gep/OrdresZEF_EleveGEP.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

std::int32_t Num(std::uint32_t n) {
    return static_cast<std::int32_t>(n);
}

// The reference checks of a model, in their order, each with its own code.
void VerifierModele(INetBaseTables& base, const TArticleEleve& m) {
    const auto verifier = [&](const char* table, std::uint32_t valeur, std::int32_t code, bool obligatoire) {
        VerifierReferenceChamp(base, QString::fromLatin1(table), valeur, obligatoire, code);
    };
    verifier("VILLE", m.VilleNaissance, CodeVilleInexistanteEleve, false);
    verifier("PAYS", m.PaysNat, CodePaysInexistantEleve, false);
    verifier("PAYS", m.PaysNaissance, CodePaysInexistantEleve, false);
    for (int g = 0; g < NombreGenresAnneeEleve; ++g) {
        if (!(GenresAnneeUtilises & (1u << g))) continue;
        const TAnneeEleve& y = m.Annees[g];
        verifier("MEF", y.MEF, CodeMEFInexistantEleve, false);
        verifier("REGIME", y.Regime, CodeRegimeInexistantEleve, true);
        verifier("REGIMESORTIE", y.RegimeSortie, CodeRegimeSortieInexistantEleve, true);
        verifier("STATUTELEVE", y.StatutEleve, CodeStatutEleveInexistantEleve, false);
    }
    verifier("ELEVEGEP", m.EleveGEP, CodeEleveGEPInexistantEleve, false);
    verifier("VILLE", m.Ville, CodeVilleInexistanteEleve, false);
    verifier("PROVENANCE", m.Provenance, CodeProvenanceInexistanteEleve, false);
    verifier("MOTIFSORTIE", m.MotifSortie, CodeMotifSortieInexistantEleve, false);
    verifier("PAYS", m.Pays, CodePaysInexistantEleve, false);
}

// The student the unique index on (Nom, Prenom, Date) pairs with the model; 0 when none.
std::uint32_t Homonyme(TNetEleve& table, const TArticleEleve& m) {
    XiGardeCourant garde(*table.Handle());
    return table.Handle()->XiNumeroCle(2, &m);
}

IResultat SansTable() {
    return std::make_shared<TResultatParCode>(ModuleEleve, CodeElementInexistant, -1);
}

TNetEleve* TableCourante() {
    TNetEleve* t = ElevesBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

std::function<std::int32_t()>& Tirage() {
    static std::function<std::int32_t()> tirage;
    return tirage;
}

std::int32_t Tirer() {
    if (Tirage()) return Tirage()();
    return static_cast<std::int32_t>(QRandomGenerator::global()->bounded(100000));
}

} // namespace

TOrdreCreerElevesParDefaut::TOrdreCreerElevesParDefaut(TNetEleve& Table, std::uint8_t Mode)
    : TOrdreDBReseauModal(&Table, Mode) {}

// ---- Model orders ----

TOrdreCreerEleveSurModele::TOrdreCreerEleveSurModele(TNetEleve& Table, const TArticleEleve& Modele,
                                                     std::uint8_t Mode)
    : TOrdreDBReseauCreation(&Table, Mode), table_(Table), modele_(Modele) {}

IResultat TOrdreCreerEleveSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        if (table_.Handle() == nullptr) DeclencherErreurParCode(CodeCreationImpossible, -1);
        VerifierModele(table_.Base(), modele_);
        if (Echec) DeclencherErreurParCode(CodeEntiteReferenceeInexistante, -1);
        if (const std::uint32_t autre = Homonyme(table_, modele_))
            DeclencherErreurParCode(CodeArticleExistant, Num(autre));
        if (GetMode() == ModeVerifier) return {};
        TArticleEleve a = modele_;
        std::uint32_t n = 0;
        if (EstEchec(table_.CreerArticle(a, n)) || n == 0)
            DeclencherErreurParCode(CodeCreationImpossible, -1);
        SetArticleCree(n);
        return {};
    });
}

TOrdreModifierEleveSurModele::TOrdreModifierEleveSurModele(TNetEleve& Table, const TArticleEleve& Modele,
                                                           std::uint8_t Mode)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), modele_(Modele) {}

IResultat TOrdreModifierEleveSurModele::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeModificationImpossible, Num(n), [this, n]() -> IResultat {
        VerifierModele(table_.Base(), modele_);
        if (Echec) DeclencherErreurParCode(CodeEntiteReferenceeInexistante, -1);
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        TArticleEleve a = modele_;
        a.Ident = table_.Courant().Ident;
        if (EstEchec(table_.ModifierArticle(n, a))) DeclencherErreurParCode(CodeModificationImpossible, -1);
        double fin = a.Annees[GenreAnneeCourante].DateFinScolarite;
        if (fin == 0) fin = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
        if (a.DateSortieEtablissement != 0 && a.DateSortieEtablissement < fin)
            ExecuterSurArticle(std::make_unique<TOrdreTtSurSortieEtablissement>(table_, GetMode()), n);
        return {};
    });
}

// ---- Record services ----

void InitialiserAnneeEleve(TNetEleve& Table, TAnneeEleve& Annee) {
    std::memset(static_cast<void*>(&Annee), 0, sizeof Annee);
    Annee.MEF = DefautMEFEleve();
    Annee.Regime = Table.NumeroDeRegimeParDefaut();
    Annee.RegimeSortie = Table.NumeroDeRegimeSortieParDefaut();
    Annee.StatutEleve = DefautStatutEleveEleve();
}

void InitialiserAnneesEleve(TArticleEleve& Article) {
    if (TNetEleve* t = ElevesBaseCourante()) t->InitialiserAnneesEleve(Article);
}

IResultat DecalerDatesEleve(TNetEleve& Table, int NombreAnnees) {
    if (Table.Handle() == nullptr) return SansTable();
    TArticleEleve& a = Table.Courant();
    TDecalageDatesBase::DecalerDate(a.DateSortieEtablissement, NombreAnnees, true);
    TDecalageDatesBase::DecalerDate(a.Date, NombreAnnees, false);
    for (int g = 0; g < NombreGenresAnneeEleve; ++g) {
        if (!(GenresAnneeUtilises & (1u << g))) continue;
        TDecalageDatesBase::DecalerDate(a.Annees[g].DateDebutScolarite, NombreAnnees, true);
        TDecalageDatesBase::DecalerDate(a.Annees[g].DateFinScolarite, NombreAnnees, true);
    }
    return Table.ModifierArticleCourant();
}

void DefinirTirageIdPrvEleve(std::function<std::int32_t()> Tirage_) {
    Tirage() = std::move(Tirage_);
}

std::int32_t AttribuerIdPrvEleve(const TArticleEleve& Article, std::uint32_t Eleve, bool Ecrire) {
    std::int32_t v = Article.IdPrv;
    // A short identifier came from the national files: it is the student's, as it is.
    if (TEleve::EstIdPrvCourt(v)) return v;
    if (TEleve::EstIdPrvAbsent(v)) {
        // Idents beyond the 32-bit signed range cannot be short identifiers: reduced like stored ones.
        v = static_cast<std::int32_t>(Article.Ident % 100000u);
    } else if (TEleve::EstIdPrvStocke(v)) {
        v %= 100000;
    }
    if (!TEleve::EstIdPrvCourt(v) || !TEleve::IdPrvLibre(v, Eleve)) {
        v = -1;
        for (int essai = 0; essai < 100000; ++essai) {
            const std::int32_t candidat = Tirer();
            if (TEleve::EstIdPrvCourt(candidat) && TEleve::IdPrvLibre(candidat, Eleve)) {
                v = candidat;
                break;
            }
        }
    }
    if (Ecrire && TEleve::EstIdPrvCourt(v) && TEleve::IdPrvStocke(v) != Article.IdPrv)
        ModifierIdPrvEleve(Eleve, TEleve::IdPrvStocke(v), nullptr);
    return v;
}

// ---- Field changes ----

TModificationEleve ModificationNomEleve(const QString& v) {
    return ModificationSimple<TModificationEleve>(
        [c = TypeChaineCourte25(v)](TArticleEleve& a) { a.Nom = c; });
}
TModificationEleve ModificationPrenomEleve(const QString& v) {
    return ModificationSimple<TModificationEleve>(
        [c = TypeChaineCourte25(v)](TArticleEleve& a) { a.Prenom = c; });
}
TModificationEleve ModificationPrenom2Eleve(const QString& v) {
    return ModificationSimple<TModificationEleve>(
        [c = TypeChaineCourte25(v)](TArticleEleve& a) { a.Prenom2 = c; });
}
TModificationEleve ModificationPrenom3Eleve(const QString& v) {
    return ModificationSimple<TModificationEleve>(
        [c = TypeChaineCourte25(v)](TArticleEleve& a) { a.Prenom3 = c; });
}
TModificationEleve ModificationNumeroNationalEleve(const QString& v) {
    return ModificationSimple<TModificationEleve>(
        [c = TypeChaineCourte16(v)](TArticleEleve& a) { a.NumeroNational = c; });
}
TModificationEleve ModificationIdPrvEleve(std::int32_t v) {
    return ModificationSimple<TModificationEleve>([v](TArticleEleve& a) { a.IdPrv = v; });
}
TModificationEleve ModificationNumeroDansEtablissementEleve(const QString& v) {
    return ModificationSimple<TModificationEleve>(
        [c = TypeChaineCourte11(v)](TArticleEleve& a) { a.NumeroDansEtablissement = c; });
}
TModificationEleve ModificationDateEleve(double v) {
    return ModificationSimple<TModificationEleve>([v](TArticleEleve& a) { a.Date = v; });
}
TModificationEleve ModificationVilleNaissanceEleve(std::uint32_t v) {
    return ModificationReference<TModificationEleve>("VILLE", v, &TArticleEleve::VilleNaissance);
}
TModificationEleve ModificationPaysNatEleve(std::uint32_t v) {
    return ModificationReference<TModificationEleve>("PAYS", v, &TArticleEleve::PaysNat);
}
TModificationEleve ModificationPaysNaissanceEleve(std::uint32_t v) {
    return ModificationReference<TModificationEleve>("PAYS", v, &TArticleEleve::PaysNaissance);
}
TModificationEleve ModificationSexeEleve(bool v) {
    return ModificationSimple<TModificationEleve>([v](TArticleEleve& a) { a.Sexe = v ? 1 : 0; });
}
TModificationEleve ModificationMEFEleve(std::uint32_t v, int g) {
    return ModificationReferenceAnnee<TModificationEleve>("MEF", v, g, &TAnneeEleve::MEF, false);
}
TModificationEleve ModificationRegimeEleve(std::uint32_t v, int g) {
    return ModificationReferenceAnnee<TModificationEleve>("REGIME", v, g, &TAnneeEleve::Regime, true);
}
TModificationEleve ModificationRegimeSortieEleve(std::uint32_t v, int g) {
    return ModificationReferenceAnnee<TModificationEleve>("REGIMESORTIE", v, g, &TAnneeEleve::RegimeSortie,
                                                          true);
}
TModificationEleve ModificationStatutEleveEleve(std::uint32_t v, int g) {
    return ModificationReferenceAnnee<TModificationEleve>("STATUTELEVE", v, g, &TAnneeEleve::StatutEleve,
                                                          false);
}
TModificationEleve ModificationRedoublantEleve(bool v, int g) {
    return ModificationAnnee<TModificationEleve>(v, g, &TAnneeEleve::Redoublant);
}
TModificationEleve ModificationDateDebutScolariteEleve(double v, int g) {
    return ModificationAnnee<TModificationEleve>(v, g, &TAnneeEleve::DateDebutScolarite);
}
TModificationEleve ModificationDateFinScolariteEleve(double v, int g) {
    return ModificationAnnee<TModificationEleve>(v, g, &TAnneeEleve::DateFinScolarite);
}
TModificationEleve ModificationNomClasseEleve(const QString& v, int g) {
    return ModificationAnnee<TModificationEleve>(TypeChaineCourte16(v), g, &TAnneeEleve::NomClasse);
}
TModificationEleve ModificationNomDivisionGEPEleve(const QString& v) {
    TModificationEleve m = ModificationSimple<TModificationEleve>(
        [c = TypeChaineCourte16(v)](TArticleEleve& a) { a.NomDivisionGEP = c; });
    // A name must name a GEP division.
    if (!v.isEmpty())
        m.VerifierArgument = [c = TypeChaineCourte16(v)](TNetTableEntite<TArticleEleve>& t, std::uint32_t,
                                                         bool echec) {
            const std::uint32_t division = static_cast<TNetEleve&>(t).NumeroDivisionGEPDeNom(c);
            if (echec || division == 0)
                DeclencherErreurParCode(CodeEntiteReferenceeInexistante, Num(division));
        };
    return m;
}
TModificationEleve ModificationEleveGEPEleve(std::uint32_t v) {
    return ModificationReference<TModificationEleve>("ELEVEGEP", v, &TArticleEleve::EleveGEP);
}
TModificationEleve ModificationEmailEleve(const QString& v) {
    return ModificationSimple<TModificationEleve>(
        [c = TypeChaineCourte60(v)](TArticleEleve& a) { a.Email = c; });
}
TModificationEleve ModificationDateSortieEtablissementEleve(double v) {
    return ModificationSimple<TModificationEleve>([v](TArticleEleve& a) { a.DateSortieEtablissement = v; });
}
TModificationEleve ModificationTelephoneEleve(const QString& v) {
    return ModificationSimple<TModificationEleve>(
        [c = TypeChaineCourte20(v)](TArticleEleve& a) { a.Telephone = c; });
}
TModificationEleve ModificationAvecSMSEleve(bool v) {
    return ModificationSimple<TModificationEleve>([v](TArticleEleve& a) { a.AvecSMS = v; });
}
TModificationEleve ModificationAdhesionTransportEleve(bool v) {
    return ModificationSimple<TModificationEleve>([v](TArticleEleve& a) { a.AdhesionTransport = v; });
}
TModificationEleve ModificationAdresseEleve(const QString& adresse, int ligne) {
    return ModificationSimple<TModificationEleve>([c = TypeChaineCourte32(adresse), ligne](TArticleEleve& a) {
        if (ligne >= 1 && ligne <= 4) a.Adresse[ligne - 1] = c;
    });
}
TModificationEleve ModificationCodePostalEleve(const QString& v) {
    return ModificationSimple<TModificationEleve>(
        [c = TypeChaineCourte5(v)](TArticleEleve& a) { a.CodePostal = c; });
}
TModificationEleve ModificationVilleEleve(std::uint32_t v) {
    return ModificationReference<TModificationEleve>("VILLE", v, &TArticleEleve::Ville);
}
TModificationEleve ModificationProvenanceEleve(std::uint32_t v) {
    return ModificationReference<TModificationEleve>("PROVENANCE", v, &TArticleEleve::Provenance);
}
TModificationEleve ModificationMotifSortieEleve(std::uint32_t v) {
    return ModificationReference<TModificationEleve>("MOTIFSORTIE", v, &TArticleEleve::MotifSortie);
}
TModificationEleve ModificationPaysEleve(std::uint32_t v) {
    return ModificationReference<TModificationEleve>("PAYS", v, &TArticleEleve::Pays);
}
TModificationEleve ModificationEstDelegueEleve(bool v) {
    return ModificationSimple<TModificationEleve>([v](TArticleEleve& a) { a.EstDelegue = v; });
}
TModificationEleve ModificationNumeroDefautEtablissementEleve(std::uint32_t v) {
    return ModificationReference<TModificationEleve>("ETABLISSEMENT", v,
                                                     &TArticleEleve::NumeroDefautEtablissement);
}

// ---- Start-up ----

void EnregistrerReglesDependantsEleve() {
    EnregistrerReglesDependantsEleveSupprime();
    // A deleted record of a reference table leaves no student naming it: the reference takes the
    // table's default record (none for most), in the order of the tables' deletion cascades.
    TDependantsChamps<TNetEleve, TModificationEleve> d(QStringLiteral("ELEVE"));
    d.Reference("VILLE", "Ville", &TArticleEleve::Ville, RangVilleEleves, ModificationVilleEleve)
        .Reference("VILLE", "VilleNaissance", &TArticleEleve::VilleNaissance, RangVilleEleves + 1,
                   ModificationVilleNaissanceEleve)
        .Reference("PAYS", "PaysNat", &TArticleEleve::PaysNat, RangPaysEleves, ModificationPaysNatEleve)
        .Reference("PAYS", "PaysNaissance", &TArticleEleve::PaysNaissance, RangPaysEleves + 1,
                   ModificationPaysNaissanceEleve)
        .Reference("PAYS", "Pays", &TArticleEleve::Pays, RangPaysEleves + 2, ModificationPaysEleve)
        .Reference("MOTIFSORTIE", "MotifSortie", &TArticleEleve::MotifSortie, RangListeEleves,
                   ModificationMotifSortieEleve)
        .Reference("PROVENANCE", "Provenance", &TArticleEleve::Provenance, RangListeEleves,
                   ModificationProvenanceEleve)
        .Reference("ETABLISSEMENT", "NumeroDefautEtablissement", &TArticleEleve::NumeroDefautEtablissement,
                   RangListeEleves, ModificationNumeroDefautEtablissementEleve, true)
        // The default GEP student (none) replaces a deleted one.
        .Reference("ELEVEGEP", "EleveGEP", &TArticleEleve::EleveGEP, RangListeEleves,
                   [](std::uint32_t) { return ModificationEleveGEPEleve(NumeroDeEleveParDefaut()); });
    // Per year kind: the current year, then the previous one (the GEP students' interleave).
    for (int g = 0; g < NombreGenresAnneeEleve; ++g) {
        if (!(GenresAnneeUtilises & (1u << g))) continue;
        d.ReferenceAnnee("MEF", "MEF", &TArticleEleve::Annees, g, &TAnneeEleve::MEF, RangAnneeEleves(g),
                         ModificationMEFEleve)
            .ReferenceAnnee("REGIME", "Regime", &TArticleEleve::Annees, g, &TAnneeEleve::Regime,
                            RangAnneeEleves(g), ModificationRegimeEleve)
            .ReferenceAnnee("REGIMESORTIE", "RegimeSortie", &TArticleEleve::Annees, g,
                            &TAnneeEleve::RegimeSortie, RangAnneeEleves(g), ModificationRegimeSortieEleve)
            .ReferenceAnnee("STATUTELEVE", "StatutEleve", &TArticleEleve::Annees, g,
                            &TAnneeEleve::StatutEleve, RangAnneeEleves(g), ModificationStatutEleveEleve);
    }
    d.Enregistrer();
}

void EnregistrerServicesOrdresEleve() {
    EnregistrerReglesDependantsEleve();
    static std::once_flag fait;
    std::call_once(fait, [] {
        // A student leaving his class this way stops being a delegate there.
        RetraitDelegueDeClasse() = [](INetBaseTables& base, std::uint32_t eleve, bool gestionParEleve,
                                      std::uint8_t mode) -> IResultat {
            TNetEleve* eleves = TableEleve(base);
            if (eleves == nullptr || eleves->Handle() == nullptr || !eleves->EleveExiste(eleve)) return {};
            TOrdreChangerStatutDelegueEleve ordre(*eleves, false, gestionParEleve, true, mode);
            ordre.SetArticle(eleve);
            return ordre.Executer();
        };
        // The towns made from the places of older bases reach their students through the array order.
        AffectationVilleNaissanceEleves() =
            [](INetBaseTables& base, const std::vector<std::uint32_t>& numeros, std::uint32_t ville) {
                TNetEleve* eleves = TableEleve(base);
                if (eleves == nullptr || eleves->Handle() == nullptr || numeros.empty()) return;
                TArrayOfNumero tableau(false, false);
                tableau.AjouterTableau(numeros);
                TOrdreModifierTableauEleves ordre(&tableau, *eleves, ModificationVilleNaissanceEleve(ville),
                                                  ModeFaire);
                ordre.Executer();
            };
    });
}

// ---- Entry points ----

namespace {

// Student Eleve made current for the time of Corps; code 3 with his number, and nothing built, when he
// does not exist.
bool SurEleve(std::uint32_t Eleve, IResultat* Resultat, const std::function<bool(TNetEleve&)>& Corps) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    XiGardeCourant garde(*t->Handle());
    if (Eleve == 0 || !t->Handle()->XiLire(Eleve))
        return ConclureResultat(
            std::make_shared<TResultatParCode>(ModuleEleve, CodeElementInexistant, Num(Eleve)), Resultat);
    return Corps(*t);
}

bool Executer(TOrdreReseau& ordre, IResultat* Resultat) {
    return ConclureResultat(ordre.Executer(), Resultat);
}

} // namespace

bool ModifierEleve(const TModificationEleve& Modification, IResultat* Resultat) {
    return ConclureResultat(ExecuterModificationChamp(TableCourante(), Modification), Resultat);
}

bool ModifierEleve(std::uint32_t Eleve, const TModificationEleve& Modification, IResultat* Resultat) {
    return ConclureResultat(ExecuterModificationChampSurArticle(TableCourante(), Eleve, Modification),
                            Resultat);
}

bool ModifierTableauEleves(TArrayOfNumero& Numeros, const TModificationEleve& Modification,
                           IResultat* Resultat) {
    return ConclureResultat(ExecuterModificationChampTableau(TableCourante(), Numeros, Modification),
                            Resultat);
}

bool CreerEleveSurModele(const TArticleEleve& Modele, IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    TOrdreCreerEleveSurModele ordre(*t, Modele, ModeFaire);
    const bool ok = Executer(ordre, Resultat);
    return ok && ordre.GetArticleCree() != 0 && t->Handle()->XiLire(ordre.GetArticleCree());
}

bool ModifierEleveSurModele(const TArticleEleve& Modele, IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    TOrdreModifierEleveSurModele ordre(*t, Modele, ModeFaire);
    return Executer(ordre, Resultat);
}

bool SupprimerEleve(bool GestionEleves, bool Reserve, IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    TOrdreSupprimerEleve ordre(*t, GestionEleves, Reserve, ModeFaire);
    return Executer(ordre, Resultat);
}

bool SupprimerEleve(std::uint32_t Eleve, bool GestionEleves, bool Reserve, IResultat* Resultat) {
    return SurEleve(Eleve, Resultat,
                    [&](TNetEleve&) { return SupprimerEleve(GestionEleves, Reserve, Resultat); });
}

bool SupprimerTableauDEleves(TArrayOfNumero& Numeros, bool GestionEleves, IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    TOrdreSupprimerTableauDEleves ordre(&Numeros, *t, GestionEleves, ModeFaire);
    return Executer(ordre, Resultat);
}

bool SupprimerTousLesEleves(bool GestionEleves, bool SaufDelegues, IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    TOrdreSupprimerTousLesEleves ordre(*t, GestionEleves, SaufDelegues, ModeFaire);
    return Executer(ordre, Resultat);
}

bool DetacherEleveDeSonResponsable(std::uint32_t Responsable, IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    TOrdreDetacherEleveDeSonResponsable ordre(*t, Responsable, ModeFaire);
    return Executer(ordre, Resultat);
}

bool DetacherEleveDeSonResponsable(std::uint32_t Eleve, std::uint32_t Responsable, IResultat* Resultat) {
    return SurEleve(Eleve, Resultat,
                    [&](TNetEleve&) { return DetacherEleveDeSonResponsable(Responsable, Resultat); });
}

bool DetacherEleveDeSonResponsableTableau(TArrayOfNumero& Numeros, std::uint32_t Responsable,
                                          IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    TOrdreDetacherEleveDeSonResponsableTableau ordre(&Numeros, *t, Responsable, ModeFaire);
    return Executer(ordre, Resultat);
}

bool CreerEleveDelegueSurModele(const TArticleEleve& Modele, std::uint32_t Classe, IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    TOrdreCreerEleveDelegueSurModele ordre(*t, Modele, Classe, ModeFaire);
    const bool ok = Executer(ordre, Resultat);
    return ok && ordre.GetArticleCree() != 0 && t->Handle()->XiLire(ordre.GetArticleCree());
}

bool ChangerStatutDelegueEleve(bool EstDelegue, bool Conserver, bool Toutes, IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    TOrdreChangerStatutDelegueEleve ordre(*t, EstDelegue, Conserver, Toutes, ModeFaire);
    return Executer(ordre, Resultat);
}

bool ChangerStatutDelegueEleve(std::uint32_t Eleve, bool EstDelegue, bool Conserver, bool Toutes,
                               IResultat* Resultat) {
    return SurEleve(Eleve, Resultat, [&](TNetEleve&) {
        return ChangerStatutDelegueEleve(EstDelegue, Conserver, Toutes, Resultat);
    });
}

bool ChangerStatutDelegueTableauEleves(TArrayOfNumero& Numeros, bool EstDelegue, bool Conserver, bool Toutes,
                                       IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), Resultat);
    TOrdreChangerStatutDelegueTableauEleves ordre(&Numeros, *t, EstDelegue, Conserver, Toutes, ModeFaire);
    return Executer(ordre, Resultat);
}

void TtTousLesElevesSurChangementAnneeScolaire(bool ConserverEleves, bool DecalerAnnees, bool SupprimerSortis,
                                               IResultat* Resultat) {
    TNetEleve* t = TableCourante();
    if (t == nullptr) {
        ConclureResultat(SansTable(), Resultat);
        return;
    }
    TArrayOfNumero numeros(false, false);
    {
        XiGardeCourant garde(*t->Handle());
        numeros.AjouterTableau(t->Handle()->XiListerNumeros(0));
    }
    TOrdreTtTableauEleveSurChangementAnneeScolaire ordre(&numeros, *t, ConserverEleves, DecalerAnnees,
                                                         SupprimerSortis, ModeFaire);
    Executer(ordre, Resultat);
}

// ---- Named field entry points ----

bool ModifierNomEleve(const QString& v, IResultat* r) {
    return ModifierEleve(ModificationNomEleve(v), r);
}
bool ModifierNomEleve(std::uint32_t e, const QString& v, IResultat* r) {
    return ModifierEleve(e, ModificationNomEleve(v), r);
}
bool ModifierPrenomEleve(const QString& v, IResultat* r) {
    return ModifierEleve(ModificationPrenomEleve(v), r);
}
bool ModifierPrenomEleve(std::uint32_t e, const QString& v, IResultat* r) {
    return ModifierEleve(e, ModificationPrenomEleve(v), r);
}
bool ModifierPrenom2Eleve(const QString& v, IResultat* r) {
    return ModifierEleve(ModificationPrenom2Eleve(v), r);
}
bool ModifierPrenom3Eleve(const QString& v, IResultat* r) {
    return ModifierEleve(ModificationPrenom3Eleve(v), r);
}
bool ModifierNumeroNationalEleve(const QString& v, IResultat* r) {
    return ModifierEleve(ModificationNumeroNationalEleve(v), r);
}
bool ModifierNumeroNationalEleve(std::uint32_t e, const QString& v, IResultat* r) {
    return ModifierEleve(e, ModificationNumeroNationalEleve(v), r);
}
bool ModifierIdPrvEleve(std::int32_t v, IResultat* r) {
    return ModifierEleve(ModificationIdPrvEleve(v), r);
}
bool ModifierIdPrvEleve(std::uint32_t e, std::int32_t v, IResultat* r) {
    return ModifierEleve(e, ModificationIdPrvEleve(v), r);
}
bool ModifierDateEleve(double v, IResultat* r) {
    return ModifierEleve(ModificationDateEleve(v), r);
}
bool ModifierDateEleve(std::uint32_t e, double v, IResultat* r) {
    return ModifierEleve(e, ModificationDateEleve(v), r);
}
bool ModifierNumeroDansEtablissementEleve(const QString& v, IResultat* r) {
    return ModifierEleve(ModificationNumeroDansEtablissementEleve(v), r);
}
bool ModifierVilleNaissanceEleve(std::uint32_t v, IResultat* r) {
    return ModifierEleve(ModificationVilleNaissanceEleve(v), r);
}
bool ModifierVilleNaissanceEleve(std::uint32_t e, std::uint32_t v, IResultat* r) {
    return ModifierEleve(e, ModificationVilleNaissanceEleve(v), r);
}
bool ModifierVilleNaissanceTableauEleves(TArrayOfNumero& n, std::uint32_t v, IResultat* r) {
    return ModifierTableauEleves(n, ModificationVilleNaissanceEleve(v), r);
}
bool ModifierPaysNatEleve(std::uint32_t v, IResultat* r) {
    return ModifierEleve(ModificationPaysNatEleve(v), r);
}
bool ModifierPaysNatEleve(std::uint32_t e, std::uint32_t v, IResultat* r) {
    return ModifierEleve(e, ModificationPaysNatEleve(v), r);
}
bool ModifierPaysNatTableauEleves(TArrayOfNumero& n, std::uint32_t v, IResultat* r) {
    return ModifierTableauEleves(n, ModificationPaysNatEleve(v), r);
}
bool ModifierPaysNaissanceEleve(std::uint32_t v, IResultat* r) {
    return ModifierEleve(ModificationPaysNaissanceEleve(v), r);
}
bool ModifierPaysNaissanceEleve(std::uint32_t e, std::uint32_t v, IResultat* r) {
    return ModifierEleve(e, ModificationPaysNaissanceEleve(v), r);
}
bool ModifierSexeEleve(bool v, IResultat* r) {
    return ModifierEleve(ModificationSexeEleve(v), r);
}
bool ModifierSexeTableauEleves(TArrayOfNumero& n, bool v, IResultat* r) {
    return ModifierTableauEleves(n, ModificationSexeEleve(v), r);
}
bool ModifierAvecSMSEleve(bool v, IResultat* r) {
    return ModifierEleve(ModificationAvecSMSEleve(v), r);
}
bool ModifierAvecSMSTableauEleves(TArrayOfNumero& n, bool v, IResultat* r) {
    return ModifierTableauEleves(n, ModificationAvecSMSEleve(v), r);
}
bool ModifierAdhesionTransportEleve(bool v, IResultat* r) {
    return ModifierEleve(ModificationAdhesionTransportEleve(v), r);
}
bool ModifierAdhesionTransportTableauEleves(TArrayOfNumero& n, bool v, IResultat* r) {
    return ModifierTableauEleves(n, ModificationAdhesionTransportEleve(v), r);
}
bool ModifierDateSortieEtablissementEleve(double v, IResultat* r) {
    return ModifierEleve(ModificationDateSortieEtablissementEleve(v), r);
}
bool ModifierDateSortieEtablissementTableauEleves(TArrayOfNumero& n, double v, IResultat* r) {
    return ModifierTableauEleves(n, ModificationDateSortieEtablissementEleve(v), r);
}
bool ModifierMotifSortieEleve(std::uint32_t v, IResultat* r) {
    return ModifierEleve(ModificationMotifSortieEleve(v), r);
}
bool ModifierMotifSortieTableauEleves(TArrayOfNumero& n, std::uint32_t v, IResultat* r) {
    return ModifierTableauEleves(n, ModificationMotifSortieEleve(v), r);
}
bool ModifierMEFEleve(std::uint32_t v, int g, IResultat* r) {
    return ModifierEleve(ModificationMEFEleve(v, g), r);
}
bool ModifierMEFTableauEleves(TArrayOfNumero& n, std::uint32_t v, int g, IResultat* r) {
    return ModifierTableauEleves(n, ModificationMEFEleve(v, g), r);
}
bool ModifierStatutEleveEleve(std::uint32_t v, int g, IResultat* r) {
    return ModifierEleve(ModificationStatutEleveEleve(v, g), r);
}
bool ModifierStatutEleveTableauEleves(TArrayOfNumero& n, std::uint32_t v, int g, IResultat* r) {
    return ModifierTableauEleves(n, ModificationStatutEleveEleve(v, g), r);
}
bool ModifierRedoublantEleve(bool v, int g, IResultat* r) {
    return ModifierEleve(ModificationRedoublantEleve(v, g), r);
}
bool ModifierRedoublantTableauEleves(TArrayOfNumero& n, bool v, int g, IResultat* r) {
    return ModifierTableauEleves(n, ModificationRedoublantEleve(v, g), r);
}
bool ModifierNomClasseEleve(const QString& v, int g, IResultat* r) {
    return ModifierEleve(ModificationNomClasseEleve(v, g), r);
}
bool ModifierNomClasseTableauEleves(TArrayOfNumero& n, const QString& v, int g, IResultat* r) {
    return ModifierTableauEleves(n, ModificationNomClasseEleve(v, g), r);
}
bool ModifierRegimeEleve(std::uint32_t v, int g, IResultat* r) {
    return ModifierEleve(ModificationRegimeEleve(v, g), r);
}
bool ModifierRegimeEleve(std::uint32_t e, std::uint32_t v, int g, IResultat* r) {
    return ModifierEleve(e, ModificationRegimeEleve(v, g), r);
}
bool ModifierRegimeTableauEleves(TArrayOfNumero& n, std::uint32_t v, int g, IResultat* r) {
    return ModifierTableauEleves(n, ModificationRegimeEleve(v, g), r);
}
bool ModifierRegimeSortieEleve(std::uint32_t v, int g, IResultat* r) {
    return ModifierEleve(ModificationRegimeSortieEleve(v, g), r);
}
bool ModifierRegimeSortieEleve(std::uint32_t e, std::uint32_t v, int g, IResultat* r) {
    return ModifierEleve(e, ModificationRegimeSortieEleve(v, g), r);
}
bool ModifierRegimeSortieTableauEleves(TArrayOfNumero& n, std::uint32_t v, int g, IResultat* r) {
    return ModifierTableauEleves(n, ModificationRegimeSortieEleve(v, g), r);
}
bool ModifierDateDebutScolariteTableauEleves(TArrayOfNumero& n, double v, int g, IResultat* r) {
    return ModifierTableauEleves(n, ModificationDateDebutScolariteEleve(v, g), r);
}
bool ModifierDateFinScolariteTableauEleves(TArrayOfNumero& n, double v, int g, IResultat* r) {
    return ModifierTableauEleves(n, ModificationDateFinScolariteEleve(v, g), r);
}
bool ModifierNomDivisionGEPEleve(const QString& v, IResultat* r) {
    return ModifierEleve(ModificationNomDivisionGEPEleve(v), r);
}
bool ModifierEleveGEPEleve(std::uint32_t v, IResultat* r) {
    return ModifierEleve(ModificationEleveGEPEleve(v), r);
}
bool ModifierEmailEleve(const QString& v, IResultat* r) {
    return ModifierEleve(ModificationEmailEleve(v), r);
}
bool ModifierTelephoneEleve(const QString& v, IResultat* r) {
    return ModifierEleve(ModificationTelephoneEleve(v), r);
}
bool ModifierCodePostalEleve(const QString& v, IResultat* r) {
    return ModifierEleve(ModificationCodePostalEleve(v), r);
}
bool ModifierVilleEleve(std::uint32_t v, IResultat* r) {
    return ModifierEleve(ModificationVilleEleve(v), r);
}
bool ModifierPaysEleve(std::uint32_t v, IResultat* r) {
    return ModifierEleve(ModificationPaysEleve(v), r);
}
bool ModifierAdresseEleve(const QString& adresse, int ligne, IResultat* r) {
    return ModifierEleve(ModificationAdresseEleve(adresse, ligne), r);
}
bool ModifierProvenanceEleve(std::uint32_t v, IResultat* r) {
    return ModifierEleve(ModificationProvenanceEleve(v), r);
}
bool ModifierProvenanceEleve(std::uint32_t e, std::uint32_t v, IResultat* r) {
    return ModifierEleve(e, ModificationProvenanceEleve(v), r);
}
bool ModifierProvenanceTableauEleves(TArrayOfNumero& n, std::uint32_t v, IResultat* r) {
    return ModifierTableauEleves(n, ModificationProvenanceEleve(v), r);
}
bool ModifierNumeroDefautEtablissementEleve(std::uint32_t v, IResultat* r) {
    return ModifierEleve(ModificationNumeroDefautEtablissementEleve(v), r);
}
bool ModifierNumeroDefautEtablissementEleve(std::uint32_t e, std::uint32_t v, IResultat* r) {
    return ModifierEleve(e, ModificationNumeroDefautEtablissementEleve(v), r);
}
