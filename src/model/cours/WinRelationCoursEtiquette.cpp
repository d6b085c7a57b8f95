#include "model/cours/WinRelationCoursEtiquette.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/NetBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/OrdresZEF_RelationCoursEtiquette.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinEtiquetteCours.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/eleves/ListeCodee.h"

#include <cstring>

THandlesTable<TNetRelationCoursEtiquette> HandlesRelationCoursEtiquette{};

TNetRelationCoursEtiquette* RelationCoursEtiquetteBaseCourante() {
    TNetRelationCoursEtiquette* t = TableDeSlot(HandlesRelationCoursEtiquette, NumeroBaseCourante());
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetRelationCoursEtiquette* TableRelationCoursEtiquette(INetBaseTables& base) {
    auto* t =
        dynamic_cast<TNetRelationCoursEtiquette*>(base.TableXi(QStringLiteral("RELATIONCOURSETIQUETTE")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

namespace {

TNetRelationCoursEtiquette& EtiquettesDuVerificateur(const TVerificationArticle& v) {
    return static_cast<TNetRelationCoursEtiquette&>(*v.Table());
}

// A checker's repair: the record goes through the deletion order, and the report names it by number.
class TVerificateurRelationCoursEtiquette : public TVerificationArticle {
public:
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        options.Arret = true;
        TNetRelationCoursEtiquette& t = EtiquettesDuVerificateur(*this);
        const std::uint32_t numero = t.Handle()->XiNumeroCourant();
        const QString trace = t.TracerRelationCoursEtiquette(numero, 1, QString(), 0);
        bool echec = true;
        try {
            TOrdreSupprimerRelationCoursEtiquette suppression(t, false, ModeFaire);
            suppression.SetArticle(numero);
            echec = EstEchec(suppression.Executer());
        } catch (const std::exception&) {
            echec = true;
        }
        return std::make_shared<TErreur>(
            (echec ? QStringLiteral("Suppression impossible pour la RelationCoursEtiquette")
                   : QStringLiteral("Suppression du RelationCoursEtiquette")) +
            trace);
    }

protected:
    IResultat Refus(const QString& texte, std::uint8_t champs) const {
        const TNetRelationCoursEtiquette& t = EtiquettesDuVerificateur(*this);
        return std::make_shared<TErreur>(
            texte + t.TracerRelationCoursEtiquette(t.Handle()->XiNumeroCourant(), champs, QString(), 0));
    }
};

class TVerificateurCoursDeRelationCoursEtiquette : public TVerificateurRelationCoursEtiquette {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        auto& t = EtiquettesDuVerificateur(*this);
        if (ArticleVivant(t.Base(), QStringLiteral("COURS"), t.Courant().NumeroCours)) return {};
        return Refus(QStringLiteral("NumeroCours incorrect pour la RelationCoursEtiquette "), 4);
    }
};

class TVerificateurEtiquetteDeRelationCoursEtiquette : public TVerificateurRelationCoursEtiquette {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        auto& t = EtiquettesDuVerificateur(*this);
        if (ArticleVivant(t.Base(), QStringLiteral("ETIQUETTECOURS"), t.Courant().NumeroEtiquetteCours))
            return {};
        return Refus(QStringLiteral("NumeroEtiquetteCours incorrect pour la RelationCoursEtiquette "), 8);
    }
};

// A substitute's label belongs to its own weeks (or, for an orphan replacement, to any week); an ordinary
// course's to the weeks it is substituted or cancelled; a council course's anywhere.
bool SemaineEtiquetteCorrecte(INetBaseTables& base, std::uint32_t cours, std::uint32_t semaine) {
    const TNetCours* table = TableCours(base);
    TArticleCours c{};
    if (table == nullptr || !table->LireArticle(cours, c)) return true; // the first checker's case
    const int s = semaine <= 55 ? int(semaine) : -1;
    switch (c.StatutCours) {
    case TypeStatutCours::EnseignementRemplacement:
    case TypeStatutCours::EnseignementAnnule:
    case TypeStatutCours::EnseignementPermanence: {
        if (s >= 0 && TDomaine::Contient(s, c.DomaineCours)) return true;
        if (c.StatutCours != TypeStatutCours::EnseignementRemplacement || s < 0) return false;
        // The per-week substitution code is not kept by this program: a replacement without a normal
        // course stands for itself on every week.
        TGardeBaseCourante garde;
        AffecterBaseCourante(base.NumeroSlot());
        return EstSubstitutOrphelin(cours);
    }
    case TypeStatutCours::EnseignementNormal: {
        if (s < 0) return false;
        TGardeBaseCourante garde;
        AffecterBaseCourante(base.NumeroSlot());
        TDomaine substituees{}, annulees{};
        DomaineSubstitueDeCours(cours, substituees);
        DomaineAnnuleDeCours(cours, annulees);
        return TDomaine::Contient(s, substituees) || TDomaine::Contient(s, annulees);
    }
    default:
        return true;
    }
}

class TVerificateurSemaineDeRelationCoursEtiquette : public TVerificateurRelationCoursEtiquette {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        auto& t = EtiquettesDuVerificateur(*this);
        const int slot = t.Base().NumeroSlot();
        if (slot < 0 || slot >= NombreMaxBases) return {};
        const TArticleRelationCoursEtiquette a = t.Courant();
        if (SemaineEtiquetteCorrecte(t.Base(), a.NumeroCours, a.Semaine)) return {};
        return Refus(QStringLiteral("La semaine n'est pas correcte pour la RelationCoursEtiquette "), 1);
    }
};

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationCoursEtiquette() {
    static const auto description = [] {
        using R = TArticleRelationCoursEtiquette;
        TDeclarationTable<R> t(QStringLiteral("RELATIONCOURSETIQUETTE"),
                               QStringLiteral("TNetRelationCoursEtiquette"));
        // A record naming no course or no label is told as the base is read ("%s - IDENT = %d") and
        // deleted by the checkers.
        const TOptionsReference requise{true, false, 0};
        t.Reference(QStringLiteral("NumeroCours"), &R::NumeroCours, QStringLiteral("COURS"), requise)
            .Reference(QStringLiteral("NumeroEtiquetteCours"), &R::NumeroEtiquetteCours,
                       QStringLiteral("ETIQUETTECOURS"), requise)
            .Champ(QStringLiteral("Semaine"), &R::Semaine);
        const TCleIndex cours = t.Cle(&R::NumeroCours, ComparerCardinal);
        const TCleIndex etiquette = t.Cle(&R::NumeroEtiquetteCours, ComparerCardinal);
        const TCleIndex semaine = t.Cle(&R::Semaine, ComparerCardinal);
        t.Index(true, {cours, etiquette, semaine})
            .Index(false, {etiquette, cours, semaine})
            .Index(false, {cours, semaine});
        t.Verificateur<TVerificateurCoursDeRelationCoursEtiquette>()
            .Verificateur<TVerificateurEtiquetteDeRelationCoursEtiquette>()
            .Verificateur<TVerificateurSemaineDeRelationCoursEtiquette>();
        t.FormatCourant(TailleArticleFichierRelationCoursEtiquette)
            .Champ(&R::Ident, 0)
            .Champ(&R::NumeroCours, 4)
            .Champ(&R::NumeroEtiquetteCours, 8)
            .Champ(&R::Semaine, 12);
        t.FormatAncien(QStringLiteral("TNetRelationCoursEtiquetteAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), TailleArticleFichierRelationCoursEtiquette)
            .Champ(&R::Ident, 0)
            .Champ(&R::NumeroCours, 4)
            .Champ(&R::NumeroEtiquetteCours, 8)
            .Champ(&R::Semaine, 12);
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetRelationCoursEtiquette::TNetRelationCoursEtiquette(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationCoursEtiquette()),
      inscription_(HandlesRelationCoursEtiquette, this, slot) {}

TNetRelationCoursEtiquette::~TNetRelationCoursEtiquette() = default;

std::unique_ptr<TNetRelationCoursEtiquette>
TNetRelationCoursEtiquette::CreerTableRelationCoursEtiquette(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetRelationCoursEtiquette>(base, slot), version);
}

void TNetRelationCoursEtiquette::InitialiserArticleRelationCoursEtiquette(
    TArticleRelationCoursEtiquette& Article) {
    std::memset(static_cast<void*>(&Article), 0, sizeof Article);
}

void TNetRelationCoursEtiquette::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerRelationsCoursEtiquetteParDefaut(*this, ModeFaire).Executer();
}

std::uint32_t TNetRelationCoursEtiquette::NumeroRelation(std::uint32_t Cours, std::uint32_t Etiquette,
                                                         std::uint32_t Semaine) const {
    if (Handle() == nullptr) return 0;
    TArticleRelationCoursEtiquette cle{0, Cours, Etiquette, Semaine};
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 2, &cle);
    const void* adresse = nullptr;
    if (!Handle()->XiParcoursSuivantAdresse(p, adresse)) return 0;
    const auto* a = static_cast<const TArticleRelationCoursEtiquette*>(adresse);
    return a->NumeroCours == Cours && a->NumeroEtiquetteCours == Etiquette && a->Semaine == Semaine ? p.Numero
                                                                                                    : 0;
}

std::uint32_t TNetRelationCoursEtiquette::RelationDeSemaine(std::uint32_t Cours,
                                                            std::uint32_t Semaine) const {
    if (Handle() == nullptr) return 0;
    TArticleRelationCoursEtiquette cle{0, Cours, 0, Semaine};
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 4, &cle);
    const void* adresse = nullptr;
    if (!Handle()->XiParcoursSuivantAdresse(p, adresse)) return 0;
    const auto* a = static_cast<const TArticleRelationCoursEtiquette*>(adresse);
    return a->NumeroCours == Cours && a->Semaine == Semaine ? p.Numero : 0;
}

std::vector<std::uint32_t> TNetRelationCoursEtiquette::RelationsDeCours(std::uint32_t Cours) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticleRelationCoursEtiquette cle{0, Cours, 0, 0};
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 2, &cle);
    for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        if (static_cast<const TArticleRelationCoursEtiquette*>(adresse)->NumeroCours != Cours) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

std::vector<std::uint32_t> TNetRelationCoursEtiquette::RelationsDeEtiquette(std::uint32_t Etiquette) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticleRelationCoursEtiquette cle{0, 0, Etiquette, 0};
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 3, &cle);
    for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        if (static_cast<const TArticleRelationCoursEtiquette*>(adresse)->NumeroEtiquetteCours != Etiquette)
            break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

QString TNetRelationCoursEtiquette::TracerRelationCoursEtiquette(std::uint32_t Numero, std::uint8_t Champs,
                                                                 const QString& Suffixe, int Largeur,
                                                                 int Detail, bool AvecIdent) const {
    QString texte = QStringLiteral("RelationCoursEtiquette").rightJustified(Largeur, QLatin1Char(' '));
    TArticleRelationCoursEtiquette a{};
    if (Handle() != nullptr && !LireArticle(Numero, a)) a = TArticleRelationCoursEtiquette{};
    TNetEtiquetteCours* etiquettes = TableEtiquetteCours(Base());
    const TNetCours* cours = TableCours(Base());
    if (Champs != 0) {
        texte += QStringLiteral(" :");
        if (Champs & 1) texte += QStringLiteral(" N°%1;").arg(Numero);
        if (Champs & 2) texte += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (Champs & 4)
            texte +=
                QStringLiteral(" Cours = %1;")
                    .arg(AvecIdent && cours != nullptr ? cours->IdentDeCours(a.NumeroCours) : a.NumeroCours);
        if (Champs & 8)
            texte += QStringLiteral(" Etiquette = %1;")
                         .arg(AvecIdent && etiquettes != nullptr
                                  ? etiquettes->IdentDEtiquetteCours(a.NumeroEtiquetteCours)
                                  : a.NumeroEtiquetteCours);
        if (Champs & 16) texte += QStringLiteral(" Semaine n° %1;").arg(a.Semaine);
    }
    if (!Suffixe.isEmpty()) texte += QLatin1Char(' ') + Suffixe;
    // The course's own trace comes with the course texts; the label's is here.
    if (Detail != 0 && (Champs & 8) && etiquettes != nullptr)
        texte += QStringLiteral("\r\n") + etiquettes->TracerEtiquetteCoursDe(
                                              a.NumeroEtiquetteCours, 1 | 2 | 4, QString(), Largeur + 2);
    return texte;
}

// ---- Class-level operations ----

void TRelationCoursEtiquette::LireArticle(std::uint32_t Numero, TArticleRelationCoursEtiquette& Article) {
    Article = TArticleRelationCoursEtiquette{};
    if (const TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante())
        if (!t->LireArticle(Numero, Article)) Article = TArticleRelationCoursEtiquette{};
}

std::uint32_t TRelationCoursEtiquette::RelationDeSemaine(std::uint32_t Cours, std::uint32_t Semaine) {
    const TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    return t != nullptr ? t->RelationDeSemaine(Cours, Semaine) : 0;
}

void TRelationCoursEtiquette::EtiquettesParSemaine(std::uint32_t Cours, const TDomaine& Semaines,
                                                   MappingCardinalCardinal& Correspondance) {
    Correspondance.Vider();
    for (int semaine = 1; semaine <= 55; ++semaine) {
        if (!TDomaine::Contient(semaine, Semaines)) continue;
        if (const std::uint32_t n = RelationDeSemaine(Cours, std::uint32_t(semaine)); n != 0) {
            TArticleRelationCoursEtiquette a{};
            LireArticle(n, a);
            Correspondance.Affecter(std::uint32_t(semaine), a.NumeroEtiquetteCours);
        }
    }
}

// ---- Queries ----

std::unique_ptr<TNetRelationCoursEtiquette> CreerTableRelationCoursEtiquette(INetBaseTables& base,
                                                                             const TypeVersion& version) {
    return TNetRelationCoursEtiquette::CreerTableRelationCoursEtiquette(base, version, -1);
}

void InitialiserArticleRelationCoursEtiquette(TArticleRelationCoursEtiquette& Article) {
    TNetRelationCoursEtiquette::InitialiserArticleRelationCoursEtiquette(Article);
}

bool RelationCoursEtiquetteExiste(std::uint32_t Cours, std::uint32_t Etiquette, std::uint32_t Semaine) {
    TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    const std::uint32_t n = t != nullptr ? t->NumeroRelation(Cours, Etiquette, Semaine) : 0;
    return n != 0 && t->Handle()->XiLire(n);
}

bool ChercherRelationCoursEtiquetteSemaine(std::uint32_t Cours, std::uint32_t Semaine) {
    TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    const std::uint32_t n = t != nullptr ? t->RelationDeSemaine(Cours, Semaine) : 0;
    return n != 0 && t->Handle()->XiLire(n);
}

namespace {

// Records made current one after the other with the record they name current in the other table;
// every cursor given back.
bool ParcourirRelationsEtiquette(const std::vector<std::uint32_t>& numeros, TNetXi* autre, bool coursCourant,
                                 const std::function<bool()>& traitement) {
    TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    if (t == nullptr || autre == nullptr || autre->Handle() == nullptr) return false;
    XiGardeCourant gardeRelations(*t->Handle());
    XiGardeCourant gardeAutre(*autre->Handle());
    for (const std::uint32_t n : numeros) {
        if (!t->Handle()->XiLire(n)) continue;
        const TArticleRelationCoursEtiquette a = t->Courant();
        autre->Handle()->XiLire(coursCourant ? a.NumeroCours : a.NumeroEtiquetteCours);
        if (traitement()) return true;
    }
    return false;
}

} // namespace

bool ParcourirCoursDeEtiquette(std::uint32_t Etiquette, const std::function<bool()>& Traitement) {
    const TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    if (t == nullptr) return false;
    return ParcourirRelationsEtiquette(t->RelationsDeEtiquette(Etiquette), CoursBaseCourante(), true,
                                       Traitement);
}

bool ParcourirCoursDeEtiquetteCourante(const std::function<bool()>& Traitement) {
    const TNetEtiquetteCours* e = EtiquetteCoursBaseCourante();
    return e != nullptr && ParcourirCoursDeEtiquette(e->Handle()->XiNumeroCourant(), Traitement);
}

bool ParcourirEtiquettesDeCours(std::uint32_t Cours, const std::function<bool()>& Traitement) {
    const TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    if (t == nullptr) return false;
    return ParcourirRelationsEtiquette(t->RelationsDeCours(Cours), EtiquetteCoursBaseCourante(), false,
                                       Traitement);
}

int ListerRelationsEtiquetteDeCours(TArrayOfNumero& Tableau, std::uint32_t Cours) {
    Tableau.Vider();
    if (const TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante())
        for (const std::uint32_t n : t->RelationsDeCours(Cours))
            Tableau.Ajouter(n);
    return Tableau.Nombre();
}

int ListerRelationsDeEtiquette(TArrayOfNumero& Tableau, std::uint32_t Etiquette) {
    Tableau.Vider();
    if (const TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante())
        for (const std::uint32_t n : t->RelationsDeEtiquette(Etiquette))
            Tableau.Ajouter(n);
    return Tableau.Nombre();
}

// ---- Wrappers ----

namespace {

bool SansTableRelationsEtiquette(std::int32_t Code, std::int32_t Numero, IResultatParCode& Resultat) {
    CumulerResultat(std::make_shared<TResultatParCode>(ModuleRelationCoursEtiquette, Code, Numero), Resultat);
    return false;
}

} // namespace

bool CreerRelationCoursEtiquetteSurModele(const TArticleRelationCoursEtiquette& Article,
                                          IResultatParCode& Resultat) {
    TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    if (t == nullptr) return SansTableRelationsEtiquette(CodeCreationImpossible, -1, Resultat);
    TOrdreCreerRelationCoursEtiquetteSurModele ordre(*t, Article, ModeFaire);
    return ExecuterOrdreReference(ordre, Resultat) && t->Handle()->XiLire(ordre.GetArticleCree());
}

bool CreerRelationCoursEtiquette(std::uint32_t Cours, std::uint32_t Etiquette, std::uint32_t Semaine,
                                 IResultatParCode& Resultat) {
    TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    if (t == nullptr) return SansTableRelationsEtiquette(CodeCreationImpossible, -1, Resultat);
    TOrdreCreerRelationCoursEtiquette ordre(*t, Cours, Etiquette, Semaine, ModeFaire);
    return ExecuterOrdreReference(ordre, Resultat) && t->Handle()->XiLire(ordre.GetArticleCree());
}

bool SupprimerRelationCoursEtiquetteCourante(bool ForcerSiParDefaut, IResultatParCode& Resultat) {
    TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    if (t == nullptr) return SansTableRelationsEtiquette(CodeElementInexistant, -1, Resultat);
    TOrdreSupprimerRelationCoursEtiquette ordre(*t, ForcerSiParDefaut, ModeFaire);
    return ExecuterOrdreReference(ordre, Resultat);
}

bool SupprimerRelationCoursEtiquette(std::uint32_t Numero, bool ForcerSiParDefaut,
                                     IResultatParCode& Resultat) {
    TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    if (t == nullptr || Numero == 0 || !t->Handle()->XiExiste(Numero))
        return SansTableRelationsEtiquette(CodeElementInexistant, std::int32_t(Numero), Resultat);
    XiGardeCourant garde(*t->Handle());
    TOrdreSupprimerRelationCoursEtiquette ordre(*t, ForcerSiParDefaut, ModeFaire);
    ordre.SetArticle(Numero);
    return ExecuterOrdreReference(ordre, Resultat);
}

bool AffecterEtiquetteCoursSemaine(std::uint32_t Cours, std::uint32_t Etiquette, std::uint32_t Semaine,
                                   IResultatParCode& Resultat) {
    TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    if (t == nullptr) return SansTableRelationsEtiquette(CodeCreationImpossible, -1, Resultat);
    if (const std::uint32_t ancienne = t->RelationDeSemaine(Cours, Semaine); ancienne != 0) {
        TOrdreSupprimerRelationCoursEtiquette suppression(*t, false, ModeFaire);
        suppression.SetArticle(ancienne);
        if (!ExecuterOrdreReference(suppression, Resultat)) return false;
    }
    TOrdreCreerRelationCoursEtiquette creation(*t, Cours, Etiquette, Semaine, ModeFaire);
    return !EstEchec(creation.Executer()) && creation.GetArticleCree() != 0 &&
           t->Handle()->XiLire(creation.GetArticleCree());
}

void AffecterEtiquettesCours(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines,
                             const MappingCardinalCardinal& Correspondance) {
    INetBaseTables* base =
        NumeroBase >= 0 && NumeroBase < NombreMaxBases ? NetBaseNumero(NumeroBase) : nullptr;
    if (base == nullptr || !ArticleVivant(*base, QStringLiteral("COURS"), Cours) ||
        Correspondance.Nombre() == 0)
        return;
    for (int rang = 0; rang < Correspondance.Nombre(); ++rang) {
        const std::uint32_t semaine = Correspondance.Clef(rang);
        if (semaine > 55 || !TDomaine::Contient(int(semaine), Semaines)) continue;
        IResultatParCode ignore;
        AffecterEtiquetteCoursSemaine(Cours, Correspondance.Valeur(semaine), semaine, ignore);
    }
}

QString TracerRelationCoursEtiquette(std::uint8_t Champs, const QString& Suffixe, int Largeur, int Detail,
                                     bool AvecIdent) {
    const TNetRelationCoursEtiquette* t = RelationCoursEtiquetteBaseCourante();
    if (t == nullptr)
        return QStringLiteral("RelationCoursEtiquette").rightJustified(Largeur, QLatin1Char(' '));
    return t->TracerRelationCoursEtiquette(t->Handle()->XiNumeroCourant(), Champs, Suffixe, Largeur, Detail,
                                           AvecIdent);
}

IResultat SupprimerEtiquettesCoursSemaines(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines) {
    TNetRelationCoursEtiquette* t = TableDeSlot(HandlesRelationCoursEtiquette, NumeroBase);
    if (t == nullptr || t->Handle() == nullptr) return {};
    XiGardeCourant garde(*t->Handle());
    for (const std::uint32_t n : t->RelationsDeCours(Cours)) {
        TArticleRelationCoursEtiquette a{};
        if (!t->LireArticle(n, a) || a.Semaine > 55 || !TDomaine::Contient(int(a.Semaine), Semaines))
            continue;
        TOrdreSupprimerRelationCoursEtiquette suppression(*t, false, ModeFaire);
        suppression.SetArticle(n);
        if (IResultat r = suppression.Executer(); EstEchec(r)) return r;
    }
    return {};
}

IResultat VerifierRelationsCoursEtiquetteDeBase(TNetBase& Base) {
    TNetRelationCoursEtiquette* t = TableRelationCoursEtiquette(Base);
    const int slot = Base.NumeroSlot();
    if (t == nullptr || slot < 0 || slot >= NombreMaxBases) return {};
    TGardeBaseCourante garde;
    AffecterBaseCourante(slot);
    TOptionsVerification options(OV_Globale,
                                 OptionVerification(OV_AvecCorrection) | OptionVerification(OV_AvecMessage));
    return t->VerifierDonnee(&options);
}

// ---- Registrations ----

namespace {

IResultat FusionnerRelationCoursEtiquette(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto& relations = static_cast<TNetRelationCoursEtiquette&>(destination);
    TArticleRelationCoursEtiquette a = *static_cast<const TArticleRelationCoursEtiquette*>(article);
    INetBaseTables& base = relations.Base();
    if (!TraduireNumero(a.NumeroCours, base.TableXi(QStringLiteral("COURS"))) ||
        !TraduireNumero(a.NumeroEtiquetteCours, base.TableXi(QStringLiteral("ETIQUETTECOURS"))))
        return {};
    std::uint32_t numero = relations.NumeroRelation(a.NumeroCours, a.NumeroEtiquetteCours, a.Semaine);
    if (numero == 0) {
        TOrdreCreerRelationCoursEtiquetteSurModele creation(relations, a, ModeFaire);
        if (IResultat r = creation.Executer(); EstEchec(r)) return r;
        numero = creation.GetArticleCree();
    }
    if (TNetXi* source = P.TableSource(); numero != 0 && source != nullptr && source->Handle() != nullptr)
        AjouterTraduction(&relations, source->Handle()->XiNumeroCourant(), numero);
    return {};
}

// A deleted course or label takes its records, through the array deletion in the deletion's mode
// (check-only: nothing is written).
TRegleDependants RegleRelationsCoursEtiquette(
    const QString& nom, int rang,
    std::vector<std::uint32_t> (*collecter)(const TNetRelationCoursEtiquette&, std::uint32_t)) {
    return RegleDependants(
        nom, EActionDependants::Supprimer, rang,
        [collecter](const TSuppressionReferencee& s) {
            const TNetRelationCoursEtiquette* t = TableRelationCoursEtiquette(s.Base);
            return t != nullptr ? collecter(*t, s.Numero) : std::vector<std::uint32_t>{};
        },
        [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
            TNetRelationCoursEtiquette* t = TableRelationCoursEtiquette(s.Base);
            if (s.Mode == ModeVerifier || t == nullptr) return {};
            XiGardeCourant garde(*t->Handle());
            return TOrdreSupprimerTableauDeRelationsCoursEtiquette(&numeros, *t, s.Mode).Executer();
        });
}

} // namespace

void EnregistrerRelationCoursEtiquette() {
    EnregistrerCreationTable(
        QStringLiteral("RELATIONCOURSETIQUETTE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(
                TNetRelationCoursEtiquette::CreerTableRelationCoursEtiquette(t, v, slot));
        });
    EnregistrerRegleDependants(
        QStringLiteral("ETIQUETTECOURS"),
        RegleRelationsCoursEtiquette(
            QStringLiteral("RELATIONCOURSETIQUETTE"), 0,
            [](const TNetRelationCoursEtiquette& t, std::uint32_t n) { return t.RelationsDeEtiquette(n); }));
    EnregistrerRegleDependants(
        QStringLiteral("COURS"),
        RegleRelationsCoursEtiquette(
            QStringLiteral("RELATIONCOURSETIQUETTE"), -5,
            [](const TNetRelationCoursEtiquette& t, std::uint32_t n) { return t.RelationsDeCours(n); }));
    // A label some course carries is in use (element 1 of the label's usage tests).
    EnregistrerUtilisationReference(
        QStringLiteral("ETIQUETTECOURS"), 1, [](INetBaseTables& base, std::uint32_t n) {
            const TNetRelationCoursEtiquette* t = TableRelationCoursEtiquette(base);
            return t != nullptr && !t->RelationsDeEtiquette(n).empty();
        });
    SuppressionEtiquettesCoursSemaines() = SupprimerEtiquettesCoursSemaines;
    DefinirReglesFusion(
        QStringLiteral("RELATIONCOURSETIQUETTE"),
        TDeclarationReglesFusion().FusionnerArticle(FusionnerRelationCoursEtiquette).Construire());
    static bool etapeAjoutee = false;
    if (!etapeAjoutee) {
        etapeAjoutee = true;
        TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
            if (base.EstDansEtat(EtatBaseFusion) || base.EstDansEtat(EtatBaseRechargement)) return {};
            return VerifierRelationsCoursEtiquetteDeBase(base);
        });
    }
}
