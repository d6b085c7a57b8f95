#include "model/cours/OrdresChampsCours.h"
#include "model/cours/WinViolation.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresCoursSurModele.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDateTime>
#include <algorithm>

// ---- Shared pieces ----

namespace {

IResultat ErreurArgumentsChampsCours() {
    return std::make_shared<TErreurArgumentsInvalides>();
}

IResultat ErreurInexistantChampsCours() {
    return std::make_shared<TErreurArticleInexistant>();
}

TNetCours* TableCoursChamps(int NumeroBase) {
    TNetCours* t = TableDeSlot(HandlesCours, NumeroBase);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

// The week bits of D outside 1..52 kept, its weeks 1..52 limited to Mot.
TDomaine GarderSemainesChamps(const TDomaine& D, std::uint64_t Mot) {
    const std::uint64_t m = MotDomaine(D);
    return DomaineDeMot((m & ~MotMasqueDomaine) | (m & Mot & MotMasqueDomaine));
}

std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>>
RelationsDeCoursChamps(TNetRelationCoursRessource& Relations, std::uint32_t Cours) {
    std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> liste;
    Relations.ParcourirRelationsDeCours(Cours, [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
        liste.emplace_back(n, r);
        return false;
    });
    return liste;
}

// A copy of course Source on the weeks of Mot (child of Pere when Pere is not 0), with its relations
// on those weeks.
IResultat CopierCoursChamps(int NumeroBase, std::uint32_t Source, std::uint64_t Mot, std::uint32_t Pere,
                            std::uint32_t& Copie) {
    Copie = 0;
    TNetCours* table = TableCoursChamps(NumeroBase);
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase);
    if (table == nullptr) return ErreurInexistantChampsCours();
    TArticleCours a{};
    if (!table->LireArticle(Source, a)) return ErreurInexistantChampsCours();
    a.Ident = 0;
    a.DomainePotentiel = GarderSemainesChamps(a.DomainePotentiel, Mot);
    a.DomaineCours = GarderSemainesChamps(a.DomaineCours, Mot);
    if (Pere != 0) a.CoursPere = Pere;
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(NumeroBase);
    table->Courant() = a;
    if (IResultat r = CreerCoursAcces(acces); EstEchec(r)) return r;
    Copie = table->Handle()->XiNumeroCourant();
    if (relations == nullptr) return {};
    for (auto [numero, relation] : RelationsDeCoursChamps(*relations, Source)) {
        const std::uint64_t semaines = MotDomaine(relation.DomaineRelation) & Mot & MotMasqueDomaine;
        if (semaines == 0) continue;
        relation.Ident = 0;
        relation.Cours = Copie;
        relation.DomaineRelation = GarderSemainesChamps(relation.DomaineRelation, semaines);
        relations->Courant() = relation;
        if (IResultat r = CreerRelationCoursRessourceAcces(acces); EstEchec(r)) return r;
    }
    return {};
}

// Course Numero and its relations kept to the weeks of Mot (a relation left without week goes).
IResultat RestreindreCoursChamps(int NumeroBase, std::uint32_t Numero, std::uint64_t Mot) {
    TNetCours* table = TableCoursChamps(NumeroBase);
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase);
    if (table == nullptr) return ErreurInexistantChampsCours();
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(NumeroBase);
    if (relations != nullptr) {
        for (auto [numero, relation] : RelationsDeCoursChamps(*relations, Numero)) {
            const std::uint64_t semaines = MotDomaine(relation.DomaineRelation) & MotMasqueDomaine;
            if ((semaines & ~Mot) == 0) continue;
            IResultat r;
            if ((semaines & Mot) == 0) {
                relations->Handle()->XiLire(numero);
                r = SupprimerRelationCoursRessourceAcces(acces);
            } else {
                relation.DomaineRelation = GarderSemainesChamps(relation.DomaineRelation, Mot);
                r = ModifierRelationCoursRessourceAcces(acces, numero, relation);
            }
            if (EstEchec(r)) return r;
        }
    }
    TArticleCours a{};
    if (!table->LireArticle(Numero, a)) return ErreurInexistantChampsCours();
    a.DomainePotentiel = GarderSemainesChamps(a.DomainePotentiel, Mot);
    a.DomaineCours = GarderSemainesChamps(a.DomaineCours, Mot);
    return ModifierCoursAcces(acces, Numero, a);
}

// Keeps the current course of a table around a treatment.
class TGardeCoursChamps {
public:
    explicit TGardeCoursChamps(TNetCours* Table) : table_(Table) {
        if (table_ != nullptr) table_->EmpilerCourant();
    }
    ~TGardeCoursChamps() {
        if (table_ != nullptr) table_->DepilerCourant();
    }
    TGardeCoursChamps(const TGardeCoursChamps&) = delete;
    TGardeCoursChamps& operator=(const TGardeCoursChamps&) = delete;

private:
    TNetCours* table_;
};

std::vector<std::uint32_t> FilsChamps(INetBaseTables* Base, std::uint32_t Pere) {
    return Base != nullptr ? CoursFilsSelonLiens(*Base, Pere) : std::vector<std::uint32_t>{};
}

[[noreturn]] void ErreurFluxChampsCours() {
    throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
}

bool LireBooleenChamps(TBinaryFormatter& F) {
    bool v = false;
    if (F.LireBooleen(v) < 0) ErreurFluxChampsCours();
    return v;
}

std::int32_t LireIntegerChamps(TBinaryFormatter& F) {
    std::int32_t v = 0;
    if (F.LireInteger(v) < 0) ErreurFluxChampsCours();
    return v;
}

std::uint32_t LireCardinalChamps(TBinaryFormatter& F) {
    std::uint32_t v = 0;
    if (F.LireCardinal(v) < 0) ErreurFluxChampsCours();
    return v;
}

double MaintenantChamps() {
    if (const auto& maintenant = ServicesAccesEmploiDuTemps().Maintenant) return maintenant();
    const QDateTime d = QDateTime::currentDateTime();
    return double(QDate(1899, 12, 30).daysTo(d.date())) + d.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

TDomaine EtendreDomaineCoursAuxPeriodes(int NumeroBase, const TDomaine& Domaine, std::uint32_t Calendrier) {
    const std::uint64_t demande = MotDomaine(Domaine) & MotMasqueDomaine;
    TNetRelationAlternancePeriodeCalendrier* relations =
        TableDeSlot(HandlesRelationAlternancePeriodeCalendrier, NumeroBase);
    INetBaseTables* base = NetBaseNumero(NumeroBase);
    if (relations == nullptr || relations->Handle() == nullptr || base == nullptr)
        return DomaineDeMot(demande);
    const TDomaine etendu = relations->EtendreDomaineAuxPeriodes(DomaineDeMot(demande), Calendrier,
                                                                 DomaineAnneeScolaireDeBase(*base));
    return DomaineDeMot((MotDomaine(etendu) | demande) & MotMasqueDomaine);
}

IResultat FractionnerCoursSurSemaines(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines,
                                      std::uint32_t& Copie) {
    Copie = 0;
    TNetCours* table = TableCoursChamps(NumeroBase);
    INetBaseTables* base = NetBaseNumero(NumeroBase);
    TArticleCours a{};
    if (table == nullptr || base == nullptr || !table->LireArticle(Cours, a))
        return ErreurInexistantChampsCours();
    const std::uint64_t potentiel = MotDomaine(a.DomainePotentiel) & MotMasqueDomaine;
    const std::uint64_t garde = potentiel & MotDomaine(Semaines);
    const std::uint64_t autres = potentiel & ~garde;
    if (garde == 0 || autres == 0) return {};
    TGardeCoursChamps position(table);
    const std::vector<std::uint32_t> fils =
        a.Parente == TypeParenteCours::CoursPere ? FilsChamps(base, Cours) : std::vector<std::uint32_t>{};
    if (IResultat r = CopierCoursChamps(NumeroBase, Cours, autres, 0, Copie); EstEchec(r)) return r;
    // The cancellations and substitutes of the other weeks belong to the copy from now on.
    if (a.StatutCours == TypeStatutCours::EnseignementNormal)
        if (IResultat r = TEmploiDuTempsParSemaine::DeBase(NumeroBase).TransfererModifications(Cours, Copie,
                                                                                              DomaineDeMot(autres));
            EstEchec(r))
            return r;
    // A child goes with the half that holds its weeks; one on both halves is split with its parent.
    for (const std::uint32_t f : fils) {
        const std::uint64_t semaines = MotDomaine(table->Article(f).DomainePotentiel) & MotMasqueDomaine;
        if ((semaines & autres) == 0) continue;
        std::uint32_t copieFils = 0;
        if (IResultat r = CopierCoursChamps(NumeroBase, f, autres, Copie, copieFils); EstEchec(r)) return r;
    }
    // The violations the course holds on the copy's weeks go before those weeks leave it (a child held only
    // on them is deleted below, which would otherwise find relations naming it).
    if (const auto& retirer = ServicesViolations().RetirerSemainesCedees) retirer(NumeroBase, Cours, DomaineDeMot(autres));
    if (IResultat r = RestreindreCoursChamps(NumeroBase, Cours, garde); EstEchec(r)) return r;
    for (const std::uint32_t f : fils) {
        const std::uint64_t semaines = MotDomaine(table->Article(f).DomainePotentiel) & MotMasqueDomaine;
        IResultat r;
        if ((semaines & garde) != 0) {
            r = RestreindreCoursChamps(NumeroBase, f, garde);
        } else if (table->Handle()->XiLire(f)) {
            r = SupprimerCoursAcces(AccesEmploiDuTempsDeBase(NumeroBase));
        }
        if (EstEchec(r)) return r;
    }
    if (const auto& enregistrer = ServicesViolations().EnregistrerCopie) enregistrer(NumeroBase, Copie);
    return {};
}

TCompacterCoursModifies& CompacterCoursModifies() {
    static TCompacterCoursModifies compacter;
    return compacter;
}

std::uint8_t DiagnosticCoEnseignement(std::uint32_t Cours, const TDomaine& Domaine) {
    TNetCours* table = CoursBaseCourante();
    TArticleCours a{};
    if (table == nullptr || !table->LireArticle(Cours, a)) return 0x40;
    std::uint8_t raisons = 0;
    if (a.StatutCours != TypeStatutCours::EnseignementNormal) raisons |= 0x40;
    if (a.Parente == TypeParenteCours::CoursPere) raisons |= 0x02;
    if (a.Parente == TypeParenteCours::CoursFils) raisons |= 0x04;
    if (a.ModeRepartition != 0) raisons |= 0x08;
    if (NombreDeRessourcesDuCoursParGenre(Cours, TypeGenreRessource::Professeur, Domaine) < 2)
        raisons |= 0x01;
    const std::uint64_t d = MotDomaine(Domaine) & MotMasqueDomaine;
    const auto partiel = [d](const TDomaine& semaines) {
        const std::uint64_t w = MotDomaine(semaines) & MotMasqueDomaine;
        return (w & d) != 0 && (d & ~w) != 0;
    };
    if (partiel(a.DomainePotentiel)) raisons |= 0x10;
    if (TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante())
        relations->ParcourirRelationsDeCours(Cours,
                                             [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                                                 if (partiel(r.DomaineRelation)) raisons |= 0x10;
                                                 if (RelationAvecPrecision(r)) raisons |= 0x20;
                                                 return false;
                                             });
    return raisons;
}

bool CoEnseignementAutorise(std::uint32_t Cours, const TDomaine& Domaine) {
    return (DiagnosticCoEnseignement(Cours, Domaine) & 0x57) == 0;
}

bool ExecuterOrdreCoursParEmploiDuTemps(TEmploiDuTemps& Edt, TOrdreEmploiDuTemps& Ordre,
                                        const std::vector<std::uint32_t>& Cours) {
    Edt.NotifierAvant(Cours, 3, 4);
    bool succes = false;
    try {
        succes = Edt.ExecuterOrdre(Ordre);
    } catch (...) {
        Edt.NotifierApres(Cours, 4);
        throw;
    }
    Edt.NotifierApres(Cours, 4);
    return succes;
}

// ---- Changes on part of the weeks ----

TOrdreModifierCoursSurDomaine::TOrdreModifierCoursSurDomaine(int NumeroBase, std::vector<std::uint32_t> Cours,
                                                             const TDomaine& Domaine, std::uint8_t Genre)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)), Domaine(Domaine), Genre(Genre) {}

std::uint8_t TOrdreModifierCoursSurDomaine::ApresModificationCours(std::uint32_t, const TDomaine&) {
    return 0;
}

bool TOrdreModifierCoursSurDomaine::ModifierCoursFils(TArticleCours&) {
    return false;
}

bool TOrdreModifierCoursSurDomaine::SuivreDansFils(std::uint32_t Pere) {
    TNetCours* table = TableCoursOrdre();
    if (table == nullptr) return false;
    bool reussi = true;
    for (const std::uint32_t f : FilsChamps(Base(), Pere)) {
        TArticleCours fils{};
        if (!table->LireArticle(f, fils)) continue;
        if (ModifierCoursFils(fils) && EstEchec(ModifierCoursAcces(Acces(), f, fils))) reussi = false;
    }
    return reussi;
}

std::uint8_t TOrdreModifierCoursSurDomaine::SuivreSiCoursPere(std::uint32_t Numero) {
    TNetCours* table = TableCoursOrdre();
    TArticleCours a{};
    if (table == nullptr || !table->LireArticle(Numero, a) || a.Parente != TypeParenteCours::CoursPere)
        return 0;
    return SuivreDansFils(Numero) ? 0 : RaisonSuiviRefuse;
}

IResultat TOrdreModifierCoursSurDomaine::Traiter() {
    // The queries the treatment asks read the current base: it is the order's for the time of it.
    TGardeBaseCourante baseCourante;
    AffecterBaseCourante(NumeroBase());
    Refus.clear();
    if (Cours.empty() || (MotDomaine(Domaine) & MotMasqueDomaine) == 0) return {};
    if (!ArgumentsValides()) return ErreurArgumentsChampsCours();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return ErreurInexistantChampsCours();
    std::vector<std::uint32_t> modifies;
    {
        TGardeCoursChamps position(table);
        TGardeTransactionOrdre transaction(*base);
        for (const std::uint32_t c : Cours) {
            TArticleCours a{};
            if (c == 0 || !table->LireArticle(c, a)) {
                TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursAbsent);
                continue;
            }
            const TDomaine etendu = EtendreDomaineCoursAuxPeriodes(NumeroBase(), Domaine, a.Calendrier);
            const std::uint64_t potentiel = MotDomaine(a.DomainePotentiel) & MotMasqueDomaine;
            const std::uint64_t concerne = potentiel & MotDomaine(etendu);
            // None of the course's weeks is concerned: the change is not for it.
            if (potentiel != 0 && concerne == 0) continue;
            if (concerne != potentiel) {
                std::uint32_t copie = 0;
                if (IResultat r = FractionnerCoursSurSemaines(NumeroBase(), c, etendu, copie); EstEchec(r))
                    return r;
                if (!table->LireArticle(c, a)) return ErreurInexistantChampsCours();
            }
            bool applique = true;
            bool arret = false;
            ModifierCours(c, a, applique, arret);
            if (!applique) return ErreurArgumentsChampsCours();
            if (arret) {
                TEmploiDuTemps::AjouterRefus(Refus, RaisonValeurRefusee);
                continue;
            }
            if (IResultat r = ModifierCoursAcces(Acces(), c, a); EstEchec(r)) return r;
            if (const std::uint8_t raison = ApresModificationCours(c, etendu); raison != 0)
                TEmploiDuTemps::AjouterRefus(Refus, raison);
            else
                modifies.push_back(c);
        }
        transaction.Valider();
    }
    if (!SansCompactage && !modifies.empty())
        if (const auto& compacter = CompacterCoursModifies()) compacter(NumeroBase(), modifies);
    return {};
}

void TOrdreModifierCoursSurDomaine::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
    EcrireDomaine(F, Domaine);
    EcrireOctet(F, Genre);
    EcrireValeur(F);
}

void TOrdreModifierCoursSurDomaine::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireCours(F, Cours);
    Domaine = LireDomaine(F);
    Genre = LireOctet(F);
    LireValeur(F);
}

void TOrdreModifierCoursSurDomaine::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusMultiple(F, Refus);
}

void TOrdreModifierCoursSurDomaine::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusMultiple(F, Refus);
}

// ---- Record fields ----

TOrdreModifierCoursSurDomaineID::TOrdreModifierCoursSurDomaineID(int NumeroBase,
                                                                 std::vector<std::uint32_t> Cours,
                                                                 const TDomaine& Domaine, std::uint8_t Genre,
                                                                 std::uint32_t Valeur)
    : TOrdreModifierCoursSurDomaine(NumeroBase, std::move(Cours), Domaine, Genre), Valeur(Valeur) {}

const char* TOrdreModifierCoursSurDomaineID::TableDuGenre() const {
    switch (Genre) {
    case 0:
        return "SITE";
    case 1:
        return "PONDERATION";
    case 2:
        return "ALTERNANCE";
    case 3:
        return "MODALITE";
    case 4:
        return "LIBELLECOURS";
    default:
        return nullptr;
    }
}

bool TOrdreModifierCoursSurDomaineID::ArgumentsValides() const {
    const char* table = TableDuGenre();
    if (table == nullptr) return true;
    // Site, alternation and label may be 0 (none; for the alternation, the automatic one).
    if (Valeur == 0 && (Genre == 0 || Genre == 2 || Genre == 4)) return true;
    INetBaseTables* base = Base();
    return base != nullptr && ArticleVivant(*base, QString::fromLatin1(table), Valeur);
}

void TOrdreModifierCoursSurDomaineID::ModifierCours(std::uint32_t, TArticleCours& Article, bool& Applique,
                                                    bool&) {
    switch (Genre) {
    case 0:
        Article.Site = Valeur;
        break;
    case 1:
        Article.Ponderation = Valeur;
        break;
    case 2:
        Article.Alternance = Valeur;
        if (Valeur == 0 && Base() != nullptr)
            Article.Alternance = AlternanceCalculeeDeCours(*Base(), Article);
        break;
    case 3:
        Article.Modalite = Valeur;
        break;
    case 4:
        Article.LibelleCours = Valeur;
        break;
    default:
        Applique = false;
    }
}

bool TOrdreModifierCoursSurDomaineID::ModifierCoursFils(TArticleCours& Fils) {
    std::uint32_t* champ = nullptr;
    switch (Genre) {
    case 0:
        champ = &Fils.Site;
        break;
    case 1:
        champ = &Fils.Ponderation;
        break;
    case 3:
        champ = &Fils.Modalite;
        break;
    case 4:
        champ = &Fils.LibelleCours;
        break;
    default:
        return false;
    }
    if (*champ == Valeur) return false;
    *champ = Valeur;
    return true;
}

std::uint8_t TOrdreModifierCoursSurDomaineID::ApresModificationCours(std::uint32_t Numero,
                                                                     const TDomaine& Etendu) {
    TNetCours* table = TableCoursOrdre();
    TArticleCours a{};
    if (table == nullptr || !table->LireArticle(Numero, a)) return 0;
    if (a.Parente == TypeParenteCours::CoursPere) {
        if (Genre != 2) return SuivreDansFils(Numero) ? 0 : RaisonSuiviRefuse;
        // A child on the parent's periodicity takes the value, the others their automatic alternation.
        std::vector<std::uint32_t> memePeriode;
        std::vector<std::uint32_t> autres;
        for (const std::uint32_t f : FilsChamps(Base(), Numero)) {
            TArticleCours fils{};
            if (!table->LireArticle(f, fils)) continue;
            (fils.Periode == a.Periode ? memePeriode : autres).push_back(f);
        }
        for (auto [liste, valeur] : {std::pair{&memePeriode, Valeur}, std::pair{&autres, 0u}}) {
            if (liste->empty()) continue;
            TOrdreModifierCoursSurDomaineID suite(NumeroBase(), *liste, Domaine, 2, valeur);
            suite.SansCompactage = true;
            if (EstEchec(suite.Executer()) || !suite.Refus.empty()) return RaisonSuiviRefuse;
        }
        return 0;
    }
    if (Genre == 3 && a.CoEnseignement && !CoEnseignementAutorise(Numero, Etendu)) {
        TOrdreModifierCoursSurDomaineBool suite(NumeroBase(), {Numero}, Etendu, 0, false);
        suite.SansCompactage = true;
        suite.Executer();
        return RaisonSuiviRefuse;
    }
    return 0;
}

void TOrdreModifierCoursSurDomaineID::EcrireValeur(TBinaryFormatter& F) const {
    const char* table = TableDuGenre();
    F.EcrireCardinal(table != nullptr ? IdentDansTableOrdre(Base(), table, Valeur) : Valeur);
}

void TOrdreModifierCoursSurDomaineID::LireValeur(TBinaryFormatter& F) {
    const std::uint32_t ident = LireCardinalChamps(F);
    const char* table = TableDuGenre();
    Valeur = table != nullptr && ident != 0 ? NumeroDansTableOrdre(Base(), table, ident) : ident;
}

// ---- Flags ----

TOrdreModifierCoursSurDomaineBool::TOrdreModifierCoursSurDomaineBool(int NumeroBase,
                                                                     std::vector<std::uint32_t> Cours,
                                                                     const TDomaine& Domaine,
                                                                     std::uint8_t Genre, bool Valeur)
    : TOrdreModifierCoursSurDomaine(NumeroBase, std::move(Cours), Domaine, Genre), Valeur(Valeur) {}

void TOrdreModifierCoursSurDomaineBool::ModifierCours(std::uint32_t Numero, TArticleCours& Article,
                                                      bool& Applique, bool& Arret) {
    switch (Genre) {
    case 0:
        if (Valeur && !CoEnseignementAutorise(Numero, Domaine))
            Arret = true;
        else
            Article.CoEnseignement = Valeur;
        break;
    case 1:
        Article.AvecInterClasse = Valeur;
        break;
    default:
        Applique = false;
    }
}

bool TOrdreModifierCoursSurDomaineBool::ModifierCoursFils(TArticleCours& Fils) {
    if (Genre != 1 || Fils.AvecInterClasse == Valeur) return false;
    Fils.AvecInterClasse = Valeur;
    return true;
}

std::uint8_t TOrdreModifierCoursSurDomaineBool::ApresModificationCours(std::uint32_t Numero,
                                                                       const TDomaine&) {
    if (Genre != 1) return 0;
    return SuivreSiCoursPere(Numero);
}

void TOrdreModifierCoursSurDomaineBool::EcrireValeur(TBinaryFormatter& F) const {
    F.EcrireBooleen(Valeur);
}

void TOrdreModifierCoursSurDomaineBool::LireValeur(TBinaryFormatter& F) {
    Valeur = LireBooleenChamps(F);
}

// ---- Enumerations ----

TOrdreModifierCoursSurDomaineEnum::TOrdreModifierCoursSurDomaineEnum(int NumeroBase,
                                                                     std::vector<std::uint32_t> Cours,
                                                                     const TDomaine& Domaine,
                                                                     std::uint8_t Genre, std::int32_t Valeur)
    : TOrdreModifierCoursSurDomaine(NumeroBase, std::move(Cours), Domaine, Genre), Valeur(Valeur) {}

void TOrdreModifierCoursSurDomaineEnum::ModifierCours(std::uint32_t, TArticleCours& Article, bool& Applique,
                                                      bool&) {
    switch (Genre) {
    case 0:
        Article.StatusExportSTSWEB = std::uint8_t(Valeur);
        break;
    case 1:
        Article.ChoixSemaine = std::uint8_t(Valeur & 0xFF);
        if (!EtatCoursPlace(Article.Etat) && Article.AlternanceAutomatique && Base() != nullptr)
            Article.Alternance = AlternanceCalculeeDeCours(*Base(), Article);
        break;
    default:
        Applique = false;
    }
}

bool TOrdreModifierCoursSurDomaineEnum::ModifierCoursFils(TArticleCours& Fils) {
    if (Genre != 0 || Fils.StatusExportSTSWEB == std::uint8_t(Valeur)) return false;
    Fils.StatusExportSTSWEB = std::uint8_t(Valeur);
    return true;
}

std::uint8_t TOrdreModifierCoursSurDomaineEnum::ApresModificationCours(std::uint32_t Numero,
                                                                       const TDomaine&) {
    if (Genre != 0) return 0;
    return SuivreSiCoursPere(Numero);
}

void TOrdreModifierCoursSurDomaineEnum::EcrireValeur(TBinaryFormatter& F) const {
    F.EcrireInteger(Valeur);
}

void TOrdreModifierCoursSurDomaineEnum::LireValeur(TBinaryFormatter& F) {
    Valeur = LireIntegerChamps(F);
}

// ---- Whole courses ----

TOrdreCoursEntiers::TOrdreCoursEntiers(int NumeroBase, std::vector<std::uint32_t> Cours)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)) {}

void TOrdreCoursEntiers::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
    EcrireValeurs(F);
}

void TOrdreCoursEntiers::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireCours(F, Cours);
    LireValeurs(F);
}

void TOrdreCoursEntiers::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusMultiple(F, Refus);
}

void TOrdreCoursEntiers::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusMultiple(F, Refus);
}

namespace {

// The courses kept by a first pass, each parent followed by its children (each course once).
void AjouterAvecFilsChamps(std::vector<std::uint32_t>& Liste, INetBaseTables* Base, std::uint32_t Cours,
                           const TArticleCours& Article) {
    if (std::find(Liste.begin(), Liste.end(), Cours) == Liste.end()) Liste.push_back(Cours);
    if (Article.Parente != TypeParenteCours::CoursPere) return;
    for (const std::uint32_t f : FilsChamps(Base, Cours))
        if (std::find(Liste.begin(), Liste.end(), f) == Liste.end()) Liste.push_back(f);
}

} // namespace

TOrdreVerrouCours::TOrdreVerrouCours(int NumeroBase, std::vector<std::uint32_t> Cours, std::uint8_t Verrou)
    : TOrdreCoursEntiers(NumeroBase, std::move(Cours)), Verrou(Verrou) {}

IResultat TOrdreVerrouCours::Traiter() {
    if (Verrou > 1) {
        Refus.clear();
        return ErreurArgumentsChampsCours();
    }
    Refus.clear();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return ErreurInexistantChampsCours();
    TGardeCoursChamps position(table);
    // Undone whole unless the treatment reaches its end.
    TGardeTransactionOrdre transaction(*base);
    std::vector<std::uint32_t> retenus;
    for (const std::uint32_t c : Cours) {
        TArticleCours a{};
        if (c == 0 || !table->LireArticle(c, a))
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursAbsent);
        else if (!EtatCoursPlace(a.Etat))
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursNonPlace);
        else
            AjouterAvecFilsChamps(retenus, base, c, a);
    }
    for (const std::uint32_t c : retenus) {
        TArticleCours a{};
        if (!table->LireArticle(c, a)) continue;
        a.Etat = Verrou == 1 ? TypeEtatCours::Impose : TypeEtatCours::Pose;
        if (IResultat r = ModifierCoursAcces(Acces(), c, a); EstEchec(r)) return r;
    }
    transaction.Valider();
    return {};
}

void TOrdreVerrouCours::EcrireValeurs(TBinaryFormatter& F) const {
    EcrireBloc(F, &Verrou, 1);
}

void TOrdreVerrouCours::LireValeurs(TBinaryFormatter& F) {
    LireBloc(F, &Verrou, 1);
}

TOrdreEchecCours::TOrdreEchecCours(int NumeroBase, std::vector<std::uint32_t> Cours, std::uint8_t RaisonEchec)
    : TOrdreCoursEntiers(NumeroBase, std::move(Cours)), RaisonEchec(RaisonEchec) {}

IResultat TOrdreEchecCours::Traiter() {
    Refus.clear();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return ErreurInexistantChampsCours();
    TGardeCoursChamps position(table);
    // Undone whole unless the treatment reaches its end.
    TGardeTransactionOrdre transaction(*base);
    std::vector<std::uint32_t> retenus;
    for (const std::uint32_t c : Cours) {
        TArticleCours a{};
        if (c == 0 || !table->LireArticle(c, a))
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursAbsent);
        else if (EtatCoursPlace(a.Etat))
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursPlace);
        else
            AjouterAvecFilsChamps(retenus, base, c, a);
    }
    for (const std::uint32_t c : retenus) {
        TArticleCours a{};
        if (!table->LireArticle(c, a)) continue;
        // 11 is no reason of failure: the course goes back to be placed.
        a.Etat = RaisonEchec == 11 ? TypeEtatCours::APoser : TypeEtatCours::EnEchec;
        a.RaisonEchec = RaisonEchec == 11 ? 0 : RaisonEchec;
        if (IResultat r = ModifierCoursAcces(Acces(), c, a); EstEchec(r)) return r;
    }
    transaction.Valider();
    return {};
}

void TOrdreEchecCours::EcrireValeurs(TBinaryFormatter& F) const {
    EcrireBloc(F, &RaisonEchec, 1);
}

void TOrdreEchecCours::LireValeurs(TBinaryFormatter& F) {
    LireBloc(F, &RaisonEchec, 1);
}

TOrdreModifierMatiereCours::TOrdreModifierMatiereCours(int NumeroBase, std::vector<std::uint32_t> Cours,
                                                       std::uint32_t Matiere, std::int32_t ModaliteDElection)
    : TOrdreCoursEntiers(NumeroBase, std::move(Cours)), Matiere(Matiere),
      ModaliteDElection(ModaliteDElection) {}

IResultat TOrdreModifierMatiereCours::Traiter() {
    // The queries the treatment asks read the current base: it is the order's for the time of it.
    TGardeBaseCourante baseCourante;
    AffecterBaseCourante(NumeroBase());
    Refus.clear();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return ErreurInexistantChampsCours();
    TGardeCoursChamps position(table);
    // Undone whole unless the treatment reaches its end.
    TGardeTransactionOrdre transaction(*base);
    if (Matiere != 0 && !ArticleVivant(*base, QStringLiteral("MATIERE"), Matiere))
        return ErreurInexistantChampsCours();
    const auto appliquer = [this](TArticleCours& a) {
        if (Matiere != 0) a.Matiere = Matiere;
        a.ModaliteDElection = std::uint8_t(ModaliteDElection);
    };
    for (const std::uint32_t c : Cours) {
        TArticleCours a{};
        if (c == 0 || !table->LireArticle(c, a)) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursAbsent);
            continue;
        }
        const std::uint32_t ancienneMatiere = a.Matiere;
        const std::uint8_t ancienneModalite = a.ModaliteDElection;
        appliquer(a);
        // The children that taught the parent's subject follow it.
        if (a.Parente == TypeParenteCours::CoursPere) {
            for (const std::uint32_t f : FilsChamps(base, c)) {
                TArticleCours fils{};
                if (!table->LireArticle(f, fils) || fils.Matiere != ancienneMatiere ||
                    fils.ModaliteDElection != ancienneModalite)
                    continue;
                appliquer(fils);
                if (EstEchec(ModifierCoursAcces(Acces(), f, fils))) {
                    TEmploiDuTemps::AjouterRefus(Refus, RaisonSuiviRefuse);
                    break;
                }
            }
        }
        if (IResultat r = ModifierCoursAcces(Acces(), c, a); EstEchec(r)) return r;
        if (TNetModificationRessource* modifications = TableModificationRessource(*base))
            MarquerModificationRessourcesDuCours(*modifications, c, 0x03, MasqueDomaine, MaintenantChamps());
    }
    transaction.Valider();
    return {};
}

void TOrdreModifierMatiereCours::EcrireValeurs(TBinaryFormatter& F) const {
    F.EcrireCardinal(IdentDansTableOrdre(Base(), "MATIERE", Matiere));
    F.EcrireInteger(ModaliteDElection);
}

void TOrdreModifierMatiereCours::LireValeurs(TBinaryFormatter& F) {
    const std::uint32_t ident = LireCardinalChamps(F);
    Matiere = ident != 0 ? NumeroDansTableOrdre(Base(), "MATIERE", ident) : 0;
    ModaliteDElection = LireIntegerChamps(F);
}

TOrdreFractionnabiliteCours::TOrdreFractionnabiliteCours(int NumeroBase, std::vector<std::uint32_t> Cours,
                                                         bool Fractionnable)
    : TOrdreCoursEntiers(NumeroBase, std::move(Cours)), Fractionnable(Fractionnable) {}

IResultat TOrdreFractionnabiliteCours::Traiter() {
    Refus.clear();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return ErreurInexistantChampsCours();
    TGardeCoursChamps position(table);
    // Undone whole unless the treatment reaches its end.
    TGardeTransactionOrdre transaction(*base);
    for (const std::uint32_t c : Cours) {
        TArticleCours a{};
        if (c == 0 || !table->LireArticle(c, a)) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursAbsent);
            continue;
        }
        if (a.Parente == TypeParenteCours::CoursFils) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursFilsRefuse);
            continue;
        }
        const bool ancien = a.Fractionnable;
        a.Fractionnable = Fractionnable;
        if (IResultat r = ModifierCoursAcces(Acces(), c, a); EstEchec(r)) return r;
        if (a.Parente != TypeParenteCours::CoursPere) continue;
        for (const std::uint32_t f : FilsChamps(base, c)) {
            TArticleCours fils{};
            if (!table->LireArticle(f, fils) || fils.Fractionnable != ancien) continue;
            fils.Fractionnable = Fractionnable;
            ModifierCoursAcces(Acces(), f, fils); // a child that refuses keeps its value
        }
    }
    transaction.Valider();
    return {};
}

void TOrdreFractionnabiliteCours::EcrireValeurs(TBinaryFormatter& F) const {
    F.EcrireBooleen(Fractionnable);
}

void TOrdreFractionnabiliteCours::LireValeurs(TBinaryFormatter& F) {
    Fractionnable = LireBooleenChamps(F);
}

TOrdreAncrageCoursPere::TOrdreAncrageCoursPere(int NumeroBase, std::vector<std::uint32_t> Cours, bool Ancrage)
    : TOrdreCoursEntiers(NumeroBase, std::move(Cours)), Ancrage(Ancrage) {}

IResultat TOrdreAncrageCoursPere::Traiter() {
    Refus.clear();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return ErreurInexistantChampsCours();
    TGardeCoursChamps position(table);
    // Undone whole unless the treatment reaches its end.
    TGardeTransactionOrdre transaction(*base);
    for (const std::uint32_t c : Cours) {
        TArticleCours a{};
        if (c == 0 || !table->LireArticle(c, a)) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursAbsent);
            continue;
        }
        if (a.Parente != TypeParenteCours::CoursPere) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursNonPere);
            continue;
        }
        if (!Ancrage) {
            IMoteurPlacement* moteur = MoteurPlacement();
            if (moteur != nullptr && moteur->NombreDispositionsFils(NumeroBase(), c) > 120) {
                TEmploiDuTemps::AjouterRefus(Refus, RaisonTropDeDispositions);
                continue;
            }
            if (!table->LireArticle(c, a)) continue;
        }
        a.CoursFilsVolatiles = !Ancrage;
        if (IResultat r = ModifierCoursAcces(Acces(), c, a); EstEchec(r)) return r;
    }
    transaction.Valider();
    return {};
}

void TOrdreAncrageCoursPere::EcrireValeurs(TBinaryFormatter& F) const {
    F.EcrireBooleen(Ancrage);
}

void TOrdreAncrageCoursPere::LireValeurs(TBinaryFormatter& F) {
    Ancrage = LireBooleenChamps(F);
}

TOrdreCalendrierCours::TOrdreCalendrierCours(int NumeroBase, std::vector<std::uint32_t> Cours,
                                             std::uint32_t Calendrier)
    : TOrdreCoursEntiers(NumeroBase, std::move(Cours)), Calendrier(Calendrier) {}

IResultat TOrdreCalendrierCours::Traiter() {
    Refus.clear();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return ErreurInexistantChampsCours();
    TGardeCoursChamps position(table);
    // Undone whole unless the treatment reaches its end.
    TGardeTransactionOrdre transaction(*base);
    if (Calendrier != 0 && !ArticleVivant(*base, QStringLiteral("CALENDRIER"), Calendrier))
        return ErreurInexistantChampsCours();
    for (const std::uint32_t c : Cours) {
        TArticleCours a{};
        if (c == 0 || !table->LireArticle(c, a)) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursAbsent);
            continue;
        }
        if (a.Parente == TypeParenteCours::CoursFils) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursFilsRefuse);
            continue;
        }
        a.Calendrier = Calendrier;
        if (IResultat r = ModifierCoursAcces(Acces(), c, a); EstEchec(r)) return r;
        if (a.Parente != TypeParenteCours::CoursPere) continue;
        for (const std::uint32_t f : FilsChamps(base, c)) {
            TArticleCours fils{};
            if (!table->LireArticle(f, fils)) continue;
            fils.Calendrier = Calendrier;
            ModifierCoursAcces(Acces(), f, fils); // a child that refuses keeps its calendar
        }
    }
    transaction.Valider();
    return {};
}

void TOrdreCalendrierCours::EcrireValeurs(TBinaryFormatter& F) const {
    F.EcrireCardinal(IdentDansTableOrdre(Base(), "CALENDRIER", Calendrier));
}

void TOrdreCalendrierCours::LireValeurs(TBinaryFormatter& F) {
    const std::uint32_t ident = LireCardinalChamps(F);
    Calendrier = ident != 0 ? NumeroDansTableOrdre(Base(), "CALENDRIER", ident) : 0;
}

TOrdreEnumCours::TOrdreEnumCours(int NumeroBase, std::vector<std::uint32_t> Cours, std::int32_t Genre,
                                 std::int32_t Valeur)
    : TOrdreCoursEntiers(NumeroBase, std::move(Cours)), Genre(Genre), Valeur(Valeur) {}

IResultat TOrdreEnumCours::Traiter() {
    Refus.clear();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return ErreurInexistantChampsCours();
    TGardeCoursChamps position(table);
    // Undone whole unless the treatment reaches its end.
    TGardeTransactionOrdre transaction(*base);
    for (const std::uint32_t c : Cours) {
        TArticleCours a{};
        if (c == 0 || !table->LireArticle(c, a)) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursAbsent);
            continue;
        }
        const bool pere = a.Parente == TypeParenteCours::CoursPere;
        if (Genre == 1 && Valeur != 0 && !pere) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonCoursNonPere);
            continue;
        }
        switch (Genre) {
        case 0:
            a.StatusExportTaliSen = std::uint8_t(Valeur);
            break;
        case 1: {
            const auto& horsFils = ServicesAccesEmploiDuTemps().RessourcesDuPereHorsFils;
            const bool bit = pere && horsFils && horsFils(*base, c);
            a.InfosCours = std::uint16_t((a.InfosCours & ~1u) | (bit ? 1u : 0u));
            a.ModeRepartitionReel = std::uint8_t(Valeur);
            break;
        }
        case 2:
            a.ImpressionMonoBloc = std::uint8_t(Valeur & 0xFF);
            break;
        case 3:
            a.TypeImpressionSeancesProfesseurs = std::uint8_t(Valeur);
            break;
        default:
            return ErreurArgumentsChampsCours();
        }
        if (IResultat r = ModifierCoursAcces(Acces(), c, a); EstEchec(r)) return r;
        if (Genre != 0 || !pere) continue;
        for (const std::uint32_t f : FilsChamps(base, c)) {
            TArticleCours fils{};
            if (!table->LireArticle(f, fils)) continue;
            fils.StatusExportTaliSen = std::uint8_t(Valeur);
            if (EstEchec(ModifierCoursAcces(Acces(), f, fils))) {
                TEmploiDuTemps::AjouterRefus(Refus, RaisonSuiviRefuse);
                break;
            }
        }
    }
    transaction.Valider();
    return {};
}

void TOrdreEnumCours::EcrireValeurs(TBinaryFormatter& F) const {
    F.EcrireInteger(Genre);
    F.EcrireInteger(Valeur);
}

void TOrdreEnumCours::LireValeurs(TBinaryFormatter& F) {
    Genre = LireIntegerChamps(F);
    Valeur = LireIntegerChamps(F);
}

void ModifierCalendrierCours(TEmploiDuTemps& Edt, const std::vector<std::uint32_t>& Cours,
                             std::uint32_t Calendrier, TypeRefusMultiple& Refus) {
    TOrdreCalendrierCours ordre(Edt.NumeroBase(), Cours, Calendrier);
    Refus = ExecuterOrdreCoursParEmploiDuTemps(Edt, ordre, Cours) ? ordre.Refus : RefusEchecOrdre();
}
