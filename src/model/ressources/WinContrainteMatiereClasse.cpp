#include "model/ressources/WinContrainteMatiereClasse.h"

#include "core/Dictionnaire.h"
#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/calendrier/OutilDuree.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/ecole/FusionEcole.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/ecole/ParcoursClasses.h"
#include "database/NumerosDePlage.h"

#include <algorithm>
#include <cstring>

using A = TArticleContrainteMatiereClasse;

THandlesTable<TNetContrainteMatiereClasse> HandlesContrainteMatiereClasse{};

TNetContrainteMatiereClasse* TableContrainteMatiereClasse(INetBaseTables& base) {
    return dynamic_cast<TNetContrainteMatiereClasse*>(
        base.TableXi(QStringLiteral("CONTRAINTEMATIERECLASSE")));
}

TNetContrainteMatiereClasse* ContraintesMatiereClasseBaseCourante() {
    return TableDeSlot(HandlesContrainteMatiereClasse, NumeroBaseCourante());
}

namespace {

TNetClasse* ClassesCMC(INetBaseTables& base) {
    return dynamic_cast<TNetClasse*>(base.TableXi(QStringLiteral("CLASSE")));
}

bool EstClasseParDefautCMC(INetBaseTables& base, std::uint32_t classe) {
    TNetClasse* classes = ClassesCMC(base);
    TArticleClasse a{};
    return classes != nullptr && classe != 0 && classes->LireArticle(classe, a) && TClasse::NomVide(a);
}

bool ClasseExisteCMC(INetBaseTables& base, std::uint32_t classe) {
    TNetClasse* classes = ClassesCMC(base);
    TArticleClasse a{};
    return classes != nullptr && classe != 0 && classes->LireArticle(classe, a);
}

// A live subject other than the blank subject (empty code and label).
bool MatiereValideCMC(INetBaseTables& base, std::uint32_t matiere) {
    TNetMatiere* matieres = TableMatiere(base);
    TArticleMatiere a{};
    return matieres != nullptr && matiere != 0 && matieres->LireArticle(matiere, a) &&
           !(a.Code.Longueur == 0 && a.Libelle.Longueur == 0);
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionContrainteMatiereClasse() {
    static const auto description = [] {
        TDeclarationTable<A> t(QStringLiteral("CONTRAINTEMATIERECLASSE"),
                               QStringLiteral("TNetContrainteMatiereClasse"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Reference(QStringLiteral("Classe"), &A::Classe, QStringLiteral("CLASSE"))
            .Reference(QStringLiteral("Matiere1"), &A::Matiere1, QStringLiteral("MATIERE"), obligatoire)
            .Reference(QStringLiteral("Matiere2"), &A::Matiere2, QStringLiteral("MATIERE"), obligatoire)
            .Champ(QStringLiteral("Incompatibilite"), &A::Incompatibilite)
            .Champ(QStringLiteral("MaxHeures"), &A::MaxHeures);
        const auto classe = t.Cle(&A::Classe);
        const auto m1 = t.Cle(&A::Matiere1);
        const auto m2 = t.Cle(&A::Matiere2);
        const auto genre = t.Cle(&A::Incompatibilite, ComparerByte);
        t.Index(true, {classe, m1, m2, genre});
        t.Index(false, {m1, m2, classe});
        t.Index(false, {classe, m2, genre});
        t.Verificateur<TVerificateurClasseDeContrainteMatiereClasse>();
        t.Verificateur<TVerificateurMatiere1DeContrainteMatiereClasse>();
        t.Verificateur<TVerificateurMatiere2DeContrainteMatiereClasse>();
        t.Verificateur<TVerificateurSymetriqueDeContrainteMatiereClasse>();
        t.Verificateur<TVerificateurContrainteMatiereClasseDeClasseNulleMemeJourneeExiste>();
        t.FormatCourantCompact();
        // Offsets 17 to 19 of the older record are padding.
        t.FormatAncien(QStringLiteral("TNetContrainteMatiereClasseAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierContrainteMatiereClasseAvant1500)
            .Champ(&A::Ident, 0)
            .Champ(&A::Classe, 4)
            .Champ(&A::Matiere1, 8)
            .Champ(&A::Matiere2, 12)
            .Champ(&A::Incompatibilite, 16)
            .Champ(&A::MaxHeures, 20);
        return t.Construire();
    }();
    return description;
}

TNetContrainteMatiereClasse::TNetContrainteMatiereClasse(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionContrainteMatiereClasse()),
      inscription_(HandlesContrainteMatiereClasse, this, slot) {}

TNetContrainteMatiereClasse::~TNetContrainteMatiereClasse() = default;

std::unique_ptr<TNetContrainteMatiereClasse>
TNetContrainteMatiereClasse::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetContrainteMatiereClasse>(base, slot), version);
}

void TNetContrainteMatiereClasse::InitialiserArticle(A& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.Incompatibilite = IncompatibiliteRien;
}

std::uint32_t TNetContrainteMatiereClasse::NumeroContrainte(std::uint32_t Classe, std::uint32_t M1,
                                                            std::uint32_t M2,
                                                            TypeIncompatibiliteMatiereClasse Genre) const {
    if (Handle() == nullptr) return 0;
    A cle;
    InitialiserArticle(cle);
    cle.Classe = Classe;
    cle.Matiere1 = M1;
    cle.Matiere2 = M2;
    cle.Incompatibilite = Genre;
    return Handle()->XiNumeroCle(2, &cle);
}

bool TNetContrainteMatiereClasse::ContrainteExiste(std::uint32_t Classe, std::uint32_t M1, std::uint32_t M2,
                                                   TypeIncompatibiliteMatiereClasse Genre) {
    const std::uint32_t n = NumeroContrainte(Classe, M1, M2, Genre);
    return n != 0 && Handle()->XiLire(n);
}

bool TNetContrainteMatiereClasse::CoupleExiste(std::uint32_t Classe, std::uint32_t M1,
                                               std::uint32_t M2) const {
    for (int g = 0; g < NombreIncompatibilitesMatiereClasse; ++g)
        if (NumeroContrainte(Classe, M1, M2, TypeIncompatibiliteMatiereClasse(g)) != 0) return true;
    return false;
}

std::uint32_t TNetContrainteMatiereClasse::NumeroSymetrique(std::uint32_t Numero) const {
    A a{};
    if (Numero == 0 || !LireArticle(Numero, a)) return 0;
    if (a.Matiere1 == a.Matiere2 || a.Incompatibilite == IncompatibiliteSuccessionInterdite) return 0;
    return NumeroContrainte(a.Classe, a.Matiere2, a.Matiere1, a.Incompatibilite);
}

bool TNetContrainteMatiereClasse::SymetriqueExiste() {
    if (Handle() == nullptr) return false;
    const std::uint32_t n = NumeroSymetrique(Handle()->XiNumeroCourant());
    return n != 0 && Handle()->XiLire(n);
}

namespace {

// The records from the key of `cle` on index `index` while Garder holds (read in place).
std::vector<std::uint32_t> ParcourirCMC(const TNetContrainteMatiereClasse& t, int index, const A& cle,
                                        const std::function<bool(const A&)>& Garder) {
    std::vector<std::uint32_t> numeros;
    if (t.Handle() == nullptr) return numeros;
    TParcoursXi p;
    t.Handle()->XiParcoursDebutCle(p, index, &cle);
    for (const void* adresse = nullptr; t.Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        if (!Garder(*static_cast<const A*>(adresse))) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

} // namespace

std::vector<std::uint32_t> TNetContrainteMatiereClasse::ContraintesClasse(std::uint32_t Classe) const {
    A cle{};
    cle.Classe = Classe;
    return ParcourirCMC(*this, 2, cle, [Classe](const A& a) { return a.Classe == Classe; });
}

std::vector<std::uint32_t> TNetContrainteMatiereClasse::ContraintesCouple(std::uint32_t M1,
                                                                          std::uint32_t M2) const {
    A cle{};
    cle.Matiere1 = M1;
    cle.Matiere2 = M2;
    return ParcourirCMC(*this, 3, cle, [M1, M2](const A& a) { return a.Matiere1 == M1 && a.Matiere2 == M2; });
}

std::vector<std::uint32_t>
TNetContrainteMatiereClasse::ContraintesClasseMatiere2(std::uint32_t Classe, std::uint32_t Matiere2,
                                                       TypeIncompatibiliteMatiereClasse Genre) const {
    A cle{};
    cle.Classe = Classe;
    cle.Matiere2 = Matiere2;
    cle.Incompatibilite = Genre;
    return ParcourirCMC(*this, 4, cle, [=](const A& a) {
        return a.Classe == Classe && a.Matiere2 == Matiere2 && a.Incompatibilite == Genre;
    });
}

std::vector<std::uint32_t> TNetContrainteMatiereClasse::ContraintesMatiere(std::uint32_t Matiere) const {
    std::vector<std::uint32_t> numeros;
    A cle{};
    cle.Matiere1 = Matiere;
    numeros = ParcourirCMC(*this, 3, cle, [Matiere](const A& a) { return a.Matiere1 == Matiere; });
    // Index 3 leads with Matiere1; the records holding the subject second are found per class through
    // index 4 would need every class: the table is small, so one walk in record order suffices.
    if (Handle() != nullptr) {
        TParcoursXi p;
        A debut{};
        Handle()->XiParcoursDebutCle(p, 3, &debut);
        for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
            const A& a = *static_cast<const A*>(adresse);
            if (a.Matiere2 == Matiere && a.Matiere1 != Matiere) numeros.push_back(p.Numero);
        }
    }
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

int TNetContrainteMatiereClasse::ListeContraintesClasse(TArrayOfNumero& Liste, std::uint32_t Classe) const {
    Liste.Vider();
    for (const std::uint32_t n : ContraintesClasse(Classe))
        Liste.Ajouter(n);
    return Liste.Nombre();
}

int TNetContrainteMatiereClasse::ListeContraintesMatiere(TArrayOfNumero& Liste, std::uint32_t Matiere) const {
    Liste.Vider();
    for (const std::uint32_t n : ContraintesMatiere(Matiere))
        Liste.Ajouter(n);
    return Liste.Nombre();
}

int TNetContrainteMatiereClasse::NombreClassesAvecContrainte(const std::vector<std::uint32_t>& Classes,
                                                             std::uint32_t M1, std::uint32_t M2,
                                                             TypeIncompatibiliteMatiereClasse Genre) const {
    int n = 0;
    for (const std::uint32_t c : Classes) {
        if (NumeroContrainte(c, M1, M2, Genre) == 0) continue;
        if (Genre == IncompatibiliteSuccessionInterdite && NumeroContrainte(c, M2, M1, Genre) == 0) continue;
        ++n;
    }
    return n;
}

QString TNetContrainteMatiereClasse::TracerContrainteMatiereClasse(std::uint32_t Numero, std::uint8_t Champs,
                                                                   const QString& Suffixe, int Retrait,
                                                                   bool EnIdents) const {
    A a{};
    if (Numero == 0 || !LireArticle(Numero, a))
        return QString(std::max(Retrait, 0), u' ') +
               QStringLiteral("ContrainteMatiereClasse N°%1 inconnu").arg(Numero) + QLatin1Char(' ') +
               Suffixe;
    const auto ident = [&](const char* table, std::uint32_t n) -> std::uint32_t {
        if (!EnIdents) return n;
        TNetXi* t = const_cast<INetBaseTables&>(Base()).TableXi(QString::fromLatin1(table));
        std::uint32_t i = 0;
        return t != nullptr && t->IdentDeNumero(n, i) ? i : 0;
    };
    QString s = QStringLiteral("ContrainteMatiereClasse").rightJustified(Retrait, u' ');
    if (Champs == 0) return s + QLatin1Char(' ') + Suffixe;
    s += QStringLiteral(" :");
    if (Champs & 1u) s += QStringLiteral(" N°%1;").arg(Numero);
    if (Champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
    if (Champs & 4u) s += QStringLiteral(" Classe = %1;").arg(a.Classe == 0 ? 0 : ident("CLASSE", a.Classe));
    if (Champs & 8u) s += QStringLiteral(" Matiere1 = %1;").arg(ident("MATIERE", a.Matiere1));
    if (Champs & 16u) s += QStringLiteral(" Matiere2 = %1;").arg(ident("MATIERE", a.Matiere2));
    if (Champs & 32u)
        s += QStringLiteral(" Incompatibilite = '%1';").arg(LibelleIncompatibilite(a.Incompatibilite));
    if (Champs & 64u) s += QStringLiteral(" MaxHeures = %1;").arg(LibelleMaxHeures(a.MaxHeures));
    return s + QLatin1Char(' ') + Suffixe;
}

bool CompatibiliteGenres(TypeIncompatibiliteMatiereClasse A_, TypeIncompatibiliteMatiereClasse B) {
    if (A_ == B) return false;
    switch (A_) {
    case IncompatibiliteMemeDemiJournee:
        return B != IncompatibiliteMaxHJournee;
    case IncompatibiliteMemeJournee:
    case IncompatibiliteDeuxJours:
        return true;
    case IncompatibiliteSuccessionInterdite:
        return B != IncompatibiliteMaxHDemiJournee && B != IncompatibiliteMaxHJournee;
    case IncompatibiliteMaxHDemiJournee:
        return B != IncompatibiliteSuccessionInterdite && B != IncompatibiliteMaxHJournee;
    case IncompatibiliteMaxHJournee:
        return B != IncompatibiliteMemeDemiJournee && B != IncompatibiliteSuccessionInterdite &&
               B != IncompatibiliteMaxHDemiJournee;
    default:
        return false;
    }
}

QString LibelleIncompatibilite(TypeIncompatibiliteMatiereClasse Genre) {
    static const char* const cles[NombreIncompatibilitesMatiereClasse] = {
        "WinContrainteMatiereClasseMemeDemiJournee", "WinContrainteMatiereClasseMemeJournee",
        "WinContrainteMatiereClasseDeuxJours",       "WinContrainteMatiereClasseSuccInterdite",
        "WinContrainteMatiereClasseMHDemiJour",      "WinContrainteMatiereClasseMHJour",
        "WinContrainteMatiereClasseAucune"};
    const int g = std::min<int>(Genre, NombreIncompatibilitesMatiereClasse - 1);
    return Traduire(QString::fromLatin1(cles[g]));
}

QString LibelleMaxHeures(std::uint32_t MaxHeures) {
    if (MaxHeures == 0) return QStringLiteral("-");
    QString texte;
    TOutilDuree::EnChaine(TOutilDuree::DeNombreDePlaces(double(MaxHeures)), texte);
    return texte;
}

// ---- Verifiers ----

namespace {

QString TraceVerificationCMC(TNetContrainteMatiereClasse& t) {
    return t.TracerContrainteMatiereClasse(t.Handle()->XiNumeroCourant(), 1, {}, 0, false);
}

} // namespace

QString TVerificateurClasseDeContrainteMatiereClasse::Echec(TNetContrainteMatiereClasse& t) {
    const std::uint32_t classe = t.Courant().Classe;
    if (EstClasseParDefautCMC(t.Base(), classe))
        return QStringLiteral("NumeroClasse incorrecte (Classe par défaut) pour la ContrainteMatiereClasse ");
    if (classe != 0 && !ClasseExisteCMC(t.Base(), classe))
        return QStringLiteral("NumeroClasse incorrect pour la ContrainteMatiereClasse ");
    return {};
}

QString TVerificateurMatiere1DeContrainteMatiereClasse::Echec(TNetContrainteMatiereClasse& t) {
    return MatiereValideCMC(t.Base(), t.Courant().Matiere1)
               ? QString()
               : QStringLiteral("NumeroMatiere1 incorrect pour le ContrainteMatiereClasse ");
}

QString TVerificateurMatiere2DeContrainteMatiereClasse::Echec(TNetContrainteMatiereClasse& t) {
    return MatiereValideCMC(t.Base(), t.Courant().Matiere2)
               ? QString()
               : QStringLiteral("NumeroMatiere2 incorrect pour le ContrainteMatiereClasse ");
}

QString TVerificateurSymetriqueDeContrainteMatiereClasse::Echec(TNetContrainteMatiereClasse& t) {
    const A a = t.Courant();
    if (a.Matiere1 == a.Matiere2 || a.Incompatibilite == IncompatibiliteSuccessionInterdite) return {};
    const std::uint32_t n = t.NumeroContrainte(a.Classe, a.Matiere2, a.Matiere1, a.Incompatibilite);
    A s{};
    if (n == 0 || !t.LireArticle(n, s) || (a.Incompatibilite >= 3 && s.MaxHeures != a.MaxHeures))
        return QStringLiteral("Contrainte symétrique incorrect pour le ContrainteMatiereClasse ");
    return {};
}

IResultat TVerificateurClasseDeContrainteMatiereClasse::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetContrainteMatiereClasse&>(*Table());
    const QString message = Echec(t);
    if (message.isEmpty()) return {};
    return std::make_shared<TErreur>(message + TraceVerificationCMC(t));
}

IResultat
TVerificateurClasseDeContrainteMatiereClasse::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetContrainteMatiereClasse&>(*Table());
    options.Continuer = false;
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString trace = TraceVerificationCMC(t);
    return RapportSuppressionInvalide(trace, [&] {
        TOrdreSupprimerContrainteMatiereClasse o(t, false, ModeFaire);
        o.SetArticle(numero);
        return o.Executer();
    });
}

IResultat TVerificateurContrainteMatiereClasseDeClasseNulleMemeJourneeExiste::VerifierArticle(
    TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetContrainteMatiereClasse&>(*Table());
    const A a = t.Courant();
    if (a.Classe == 0 || t.NumeroContrainte(0, a.Matiere1, a.Matiere2, IncompatibiliteMemeJournee) != 0)
        return {};
    return std::make_shared<TErreur>(
        QStringLiteral("Contrainte avec classe 0 n'existe pas pour ContrainteMatiereClasse ") +
        TraceVerificationCMC(t));
}

IResultat TVerificateurContrainteMatiereClasseDeClasseNulleMemeJourneeExiste::CorrigerArticle(
    TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetContrainteMatiereClasse&>(*Table());
    XiGardeCourant garde(*t.Handle());
    A modele = t.Courant();
    modele.Ident = 0;
    modele.Classe = 0;
    modele.Incompatibilite = IncompatibiliteMemeJournee;
    auto ordre = OrdreCreerContrainteMatiereClasseSurModele(t, modele, ModeFaire);
    if (EstEchec(ordre->Executer()))
        return std::make_shared<TErreur>(
            QStringLiteral("impossible de creer ContrainteMatiereClasse pour la classe nulle"));
    return {};
}

// ---- Orders ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresContrainteMatiereClasse() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<A> d(ModuleContrainteMatiereClasse);
        d.InitialiserArticle(
            [](TNetTableEntite<A>&, A& a) { TNetContrainteMatiereClasse::InitialiserArticle(a); });
        d.VerifierCreation([](TNetTableEntite<A>& t, const A& a) {
            if (a.Classe != 0 && !ClasseExisteCMC(t.Base(), a.Classe))
                DeclencherErreurParCode(CodeClasseReferenceeInexistante, std::int32_t(a.Classe));
            if (!MatiereValideCMC(t.Base(), a.Matiere1))
                DeclencherErreurParCode(CodeMatiereInexistante, std::int32_t(a.Matiere1));
            if (!MatiereValideCMC(t.Base(), a.Matiere2))
                DeclencherErreurParCode(CodeMatiereInexistante, std::int32_t(a.Matiere2));
            if (EstClasseParDefautCMC(t.Base(), a.Classe))
                DeclencherErreurParCode(CodeClasseContrainteNonModifiable, std::int32_t(a.Classe));
        });
        return d.Construire();
    }();
    return regles;
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerContrainteMatiereClasseSurModele(TNetContrainteMatiereClasse& table, const A& modele,
                                           std::uint8_t mode) {
    return TOrdresTable<A>(table, ReglesOrdresContrainteMatiereClasse()).CreerSurModele(modele, mode);
}

TOrdreCreerContrainteMatiereClasse::TOrdreCreerContrainteMatiereClasse(
    TNetContrainteMatiereClasse& table, std::uint32_t Classe, std::uint32_t M1, std::uint32_t M2,
    TypeIncompatibiliteMatiereClasse Genre, std::uint32_t MaxHeures, bool Remplacer, bool SaufSuccession,
    std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), classe_(Classe), m1_(M1), m2_(M2), genre_(Genre),
      maxHeures_(MaxHeures), remplacer_(Remplacer), saufSuccession_(SaufSuccession) {}

void TOrdreCreerContrainteMatiereClasse::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerContrainteMatiereClasse::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        if (saufSuccession_ &&
            table_.NumeroContrainte(classe_, m1_, m2_, IncompatibiliteSuccessionInterdite) != 0)
            return {};
        if (remplacer_) {
            TArrayOfNumero cedants(false, false);
            for (int g = 0; g < NombreIncompatibilitesMatiereClasse; ++g) {
                const auto k = TypeIncompatibiliteMatiereClasse(g);
                if (!CompatibiliteGenres(genre_, k)) continue;
                if (const std::uint32_t n = table_.NumeroContrainte(classe_, m1_, m2_, k)) cedants.Ajouter(n);
                if (k == IncompatibiliteSuccessionInterdite && m1_ != m2_)
                    if (const std::uint32_t n = table_.NumeroContrainte(classe_, m2_, m1_, k))
                        cedants.Ajouter(n);
            }
            if (cedants.Nombre() > 0)
                DeclencherSiErreur(
                    TOrdreSupprimerTableauDeContraintesMatiereClasse(table_, &cedants, false, GetMode())
                        .Executer());
        }
        std::uint32_t cree = table_.NumeroContrainte(classe_, m1_, m2_, genre_);
        if (cree == 0) {
            A modele;
            TNetContrainteMatiereClasse::InitialiserArticle(modele);
            modele.Classe = classe_;
            modele.Matiere1 = m1_;
            modele.Matiere2 = m2_;
            modele.Incompatibilite = genre_;
            modele.MaxHeures = maxHeures_;
            auto ordre = OrdreCreerContrainteMatiereClasseSurModele(table_, modele, GetMode());
            DeclencherSiErreur(ordre->Executer());
            cree = ordre->GetArticleCree();
        }
        SetArticleCree(cree);
        if (m1_ != m2_ && genre_ != IncompatibiliteSuccessionInterdite &&
            table_.NumeroContrainte(classe_, m2_, m1_, genre_) == 0)
            DeclencherSiErreur(TOrdreCreerContrainteMatiereClasse(table_, classe_, m2_, m1_, genre_,
                                                                  maxHeures_, remplacer_, saufSuccession_,
                                                                  GetMode())
                                   .Executer());
        if (classe_ != 0 && table_.NumeroContrainte(0, m1_, m2_, IncompatibiliteMemeJournee) == 0)
            DeclencherSiErreur(TOrdreCreerContrainteMatiereClasse(table_, 0, m1_, m2_,
                                                                  IncompatibiliteMemeJournee, maxHeures_,
                                                                  false, false, GetMode())
                                   .Executer());
        return {};
    });
}

TOrdreSupprimerContrainteMatiereClasse::TOrdreSupprimerContrainteMatiereClasse(
    TNetContrainteMatiereClasse& table, bool AvecSymetrique, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), avecSymetrique_(AvecSymetrique) {}

IResultat TOrdreSupprimerContrainteMatiereClasse::Traiter() {
    const std::uint32_t numero = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, std::int32_t(numero), [this, numero]() -> IResultat {
        LireArticleCible();
        if (avecSymetrique_)
            if (const std::uint32_t s = table_.NumeroSymetrique(numero); s != 0) {
                TOrdreSupprimerContrainteMatiereClasse symetrique(table_, false, GetMode());
                symetrique.SetArticle(s);
                DeclencherSiErreur(symetrique.Executer());
            }
        if (GetMode() == ModeVerifier) return {};
        if (EstEchec(table_.SupprimerArticle(numero)))
            DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(numero));
        return {};
    });
}

TOrdreSupprimerTableauDeContraintesMatiereClasse::TOrdreSupprimerTableauDeContraintesMatiereClasse(
    TNetContrainteMatiereClasse& table, TArrayOfNumero* articles, bool AvecSymetrique, std::uint8_t mode)
    : TOrdreTableauUnitaire(
          articles, table, ModuleContrainteMatiereClasse, CodeSuppressionImpossible,
          [&table, AvecSymetrique](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerContrainteMatiereClasse>(table, AvecSymetrique, m);
          },
          mode) {}

TOrdreModifierMaxHeuresContrainteMatiereClasse::TOrdreModifierMaxHeuresContrainteMatiereClasse(
    TNetContrainteMatiereClasse& table, std::uint32_t MaxHeures, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), maxHeures_(MaxHeures) {}

IResultat TOrdreModifierMaxHeuresContrainteMatiereClasse::Traiter() {
    const std::uint32_t numero = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(numero), [this, numero]() -> IResultat {
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        const auto ecrire = [this](std::uint32_t n) {
            A a{};
            if (!table_.LireArticle(n, a)) DeclencherErreurParCode(CodeElementInexistant, std::int32_t(n));
            a.MaxHeures = maxHeures_;
            if (EstEchec(table_.ModifierArticle(n, a)))
                DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(n));
        };
        if (const std::uint32_t s = table_.NumeroSymetrique(numero); s != 0) ecrire(s);
        ecrire(numero);
        return {};
    });
}

TOrdreInitialiserContrainteMatiere::TOrdreInitialiserContrainteMatiere(TNetContrainteMatiereClasse& table,
                                                                       std::uint32_t M1, std::uint32_t M2,
                                                                       TypeIncompatibiliteMatiereClasse Genre,
                                                                       std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), m1_(M1), m2_(M2), genre_(Genre) {}

IResultat TOrdreInitialiserContrainteMatiere::Traiter() {
    if (!MatiereValideCMC(table_.Base(), m1_) && !MatiereValideCMC(table_.Base(), m2_)) return {};
    TypeIncompatibiliteMatiereClasse genre = genre_;
    std::uint32_t maximum = 0;
    if (m1_ == m2_) {
        TArticleMatiere m{};
        if (TNetMatiere* matieres = TableMatiere(table_.Base());
            matieres != nullptr && matieres->LireArticle(m1_, m) && m.MaxHeures > 0) {
            genre = IncompatibiliteMaxHJournee;
            maximum = std::uint32_t(m.MaxHeures);
        }
    }
    IResultat dernier =
        TOrdreCreerContrainteMatiereClasse(table_, 0, m1_, m2_, genre, maximum, false, false, GetMode())
            .Executer();
    if (TNetClasse* classes = ClassesCMC(table_.Base()); classes != nullptr && classes->Handle() != nullptr) {
        std::vector<std::uint32_t> numeros;
        TParcoursXi p;
        classes->Handle()->XiParcoursDebut(p, 1);
        for (const void* adresse = nullptr; classes->Handle()->XiParcoursSuivantAdresse(p, adresse);)
            numeros.push_back(p.Numero);
        for (const std::uint32_t c : numeros) {
            if (EstClasseParDefautCMC(table_.Base(), c)) continue;
            const IResultat r =
                TOrdreCreerContrainteMatiereClasse(table_, c, m1_, m2_, genre, maximum, true, true, GetMode())
                    .Executer();
            if (EstEchec(r)) dernier = r;
        }
    }
    return dernier;
}

TOrdreInitialiserContraintesMatieresDeLaClasse::TOrdreInitialiserContraintesMatieresDeLaClasse(
    TNetContrainteMatiereClasse& table, std::uint32_t Classe, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), classe_(Classe) {}

IResultat TOrdreInitialiserContraintesMatieresDeLaClasse::Traiter() {
    return TraiterEntite(CodeCreationImpossible, std::int32_t(classe_), [this]() -> IResultat {
        if (classe_ == 0) DeclencherErreurParCode(CodeEntiteReferenceeInexistante, 0);
        if (!ClasseExisteCMC(table_.Base(), classe_))
            DeclencherErreurParCode(CodeClasseReferenceeInexistante, std::int32_t(classe_));
        if (EstClasseParDefautCMC(table_.Base(), classe_))
            DeclencherErreurParCode(CodeClasseContrainteNonModifiable, std::int32_t(classe_));
        if (GetMode() == ModeVerifier) return {};
        IResultatParCode cumul;
        for (const std::uint32_t n : table_.ContraintesClasse(0)) {
            A a{};
            if (!table_.LireArticle(n, a)) continue;
            ExecuterEtCumuler(std::make_unique<TOrdreCreerContrainteMatiereClasse>(
                                  table_, classe_, a.Matiere1, a.Matiere2, a.Incompatibilite, a.MaxHeures,
                                  true, true, ModeFaire),
                              cumul, ModuleContrainteMatiereClasse, CodeCreationImpossible, std::int32_t(n));
        }
        return cumul;
    });
}

TOrdreSupprimerToutesLesContraintesMatiereClasse::TOrdreSupprimerToutesLesContraintesMatiereClasse(
    TNetContrainteMatiereClasse& table, bool Reinitialiser, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), reinitialiser_(Reinitialiser) {}

IResultat TOrdreSupprimerToutesLesContraintesMatiereClasse::Traiter() {
    IResultatParCode cumul;
    TArrayOfNumero tous(false, false);
    if (table_.Handle() != nullptr) {
        TParcoursXi p;
        table_.Handle()->XiParcoursDebut(p, 1);
        for (const void* adresse = nullptr; table_.Handle()->XiParcoursSuivantAdresse(p, adresse);)
            tous.Ajouter(p.Numero);
    }
    if (tous.Nombre() > 0)
        ExecuterEtCumuler(std::make_unique<TOrdreSupprimerTableauDeContraintesMatiereClasse>(
                              table_, &tous, false, GetMode()),
                          cumul, ModuleContrainteMatiereClasse, CodeSuppressionImpossible, -1);
    if (!reinitialiser_) return cumul;
    if (TNetMatiere* matieres = TableMatiere(table_.Base());
        matieres != nullptr && matieres->Handle() != nullptr) {
        std::vector<std::uint32_t> numeros;
        TParcoursXi p;
        matieres->Handle()->XiParcoursDebut(p, 1);
        for (const void* adresse = nullptr; matieres->Handle()->XiParcoursSuivantAdresse(p, adresse);)
            numeros.push_back(p.Numero);
        for (const std::uint32_t s : numeros)
            ExecuterEtCumuler(std::make_unique<TOrdreInitialiserContrainteMatiere>(
                                  table_, s, s, IncompatibiliteMemeJournee, GetMode()),
                              cumul, ModuleContrainteMatiereClasse, CodeCreationImpossible, std::int32_t(s));
    }
    return cumul;
}

bool CreerContrainteMatiereClasse(TNetContrainteMatiereClasse& table, std::uint32_t Classe, std::uint32_t M1,
                                  std::uint32_t M2, TypeIncompatibiliteMatiereClasse Genre,
                                  std::uint32_t MaxHeures, bool Remplacer, bool SaufSuccession,
                                  IResultat& Resultat) {
    TOrdreCreerContrainteMatiereClasse ordre(table, Classe, M1, M2, Genre, MaxHeures, Remplacer,
                                             SaufSuccession, ModeFaire);
    Resultat = ordre.Executer();
    if (EstEchec(Resultat)) return false;
    ordre.RendreArticleCreeCourant();
    return true;
}

bool SupprimerContrainteMatiereClasse(TNetContrainteMatiereClasse& table, std::uint32_t Numero,
                                      bool AvecSymetrique, IResultat& Resultat) {
    TOrdreSupprimerContrainteMatiereClasse ordre(table, AvecSymetrique, ModeFaire);
    ordre.SetArticle(Numero);
    Resultat = ordre.Executer();
    return !EstEchec(Resultat);
}

bool ModifierMaxHeuresContrainteMatiereClasse(TNetContrainteMatiereClasse& table, std::uint32_t Numero,
                                              std::uint32_t MaxHeures, IResultat& Resultat) {
    TOrdreModifierMaxHeuresContrainteMatiereClasse ordre(table, MaxHeures, ModeFaire);
    ordre.SetArticle(Numero);
    Resultat = ordre.Executer();
    return !EstEchec(Resultat);
}

bool InitialiserContraintesMatieresDeLaClasse(TNetContrainteMatiereClasse& table, std::uint32_t Classe,
                                              IResultat& Resultat) {
    Resultat = TOrdreInitialiserContraintesMatieresDeLaClasse(table, Classe, ModeFaire).Executer();
    return !EstEchec(Resultat);
}

bool SupprimerContraintesCouple(TNetContrainteMatiereClasse& table, std::uint32_t M1, std::uint32_t M2,
                                IResultat& Resultat) {
    TArrayOfNumero liste(false, false);
    for (const std::uint32_t n : table.ContraintesCouple(M1, M2))
        liste.Ajouter(n);
    Resultat = TOrdreSupprimerTableauDeContraintesMatiereClasse(table, &liste, false, ModeFaire).Executer();
    return !EstEchec(Resultat);
}

void EnregistrerTableContrainteMatiereClasse() {
    EnregistrerCreationTable(
        QStringLiteral("CONTRAINTEMATIERECLASSE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetContrainteMatiereClasse::CreerTable(t, v, slot));
        });
    // A rule the receiving base already has is kept; the maximum is counted in the receiving base's places.
    DefinirReglesFusion(QStringLiteral("CONTRAINTEMATIERECLASSE"),
                        TDeclarationReglesFusion()
                            .IndexIdentite(2)
                            .FusionnerArticle([](TNetXi& d, const void* article, TNetParametresFusion& P) {
                                A a;
                                std::memcpy(static_cast<void*>(&a), article, sizeof a);
                                a.MaxHeures = ConvertirPlacesFusion(a.MaxHeures, P);
                                return FusionnerArticleDeclare(static_cast<TNetXiZEF&>(d), &a, P, 2, {});
                            })
                            .Construire());
    const auto regles = [](TNetTableEntite<A>&) { return ReglesOrdresContrainteMatiereClasse(); };
    EnregistrerRegleDependants(QStringLiteral("CLASSE"),
                               RegleChampReference<A>(QStringLiteral("CONTRAINTEMATIERECLASSE"), &A::Classe,
                                                      regles, EActionDependants::Supprimer));
    for (std::uint32_t A::*champ : {&A::Matiere1, &A::Matiere2})
        EnregistrerRegleDependants(QStringLiteral("MATIERE"),
                                   RegleChampReference<A>(QStringLiteral("CONTRAINTEMATIERECLASSE"), champ,
                                                          regles, EActionDependants::Supprimer));
    // A named class starts with the default class's availabilities and subject rules; each failure is
    // kept, the other step runs all the same.
    ServicesOrdresClasse().ApresCreation = [](TNetClasse& Classes, std::uint32_t Classe, std::uint32_t Defaut,
                                              std::uint8_t Mode) -> IResultat {
        IResultatParCode cumul;
        INetBaseTables& base = Classes.Base();
        if (TNetDisponibilite* dispos = TableDisponibilite(base); dispos != nullptr && dispos->Handle() != nullptr)
            CumulerResultat(
                TOrdreCopierDisponibilitesArticle(*dispos, TypeGenreArticleDispo::GA_Classe, Defaut, Classe, Mode)
                    .Executer(),
                cumul);
        if (TNetContrainteMatiereClasse* regles = TableContrainteMatiereClasse(base);
            regles != nullptr && regles->Handle() != nullptr)
            CumulerResultat(TOrdreInitialiserContraintesMatieresDeLaClasse(*regles, Classe, Mode).Executer(), cumul);
        return cumul;
    };
    // A class with subject-couple rules of its own is in use (bit 1 of the class usage).
    ServicesParcoursClasses().Utilisations[1] = [](INetBaseTables& base, std::uint32_t classe) {
        const TNetContrainteMatiereClasse* t = TableContrainteMatiereClasse(base);
        TArticleContrainteMatiereClasse cle{};
        cle.Classe = classe;
        return t != nullptr && PlageNonVide(*t, 2, cle, [classe](const TArticleContrainteMatiereClasse& a) {
                   return a.Classe == classe;
               });
    };
}
