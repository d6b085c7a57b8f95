#include "model/gep/WinProfesseurGEP.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/Verificateurs.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/gep/OrdresZEF_ProfesseurGEP.h"

#include <cstring>

THandlesTable<TNetProfesseurGEP> HandlesProfesseurGEP{};

TNetProfesseurGEP* ProfesseursGEPBaseCourante() {
    return TableDeSlot(HandlesProfesseurGEP, NumeroBaseCourante());
}

TNetProfesseurGEP* TableProfesseurGEP(INetBaseTables& base) {
    return dynamic_cast<TNetProfesseurGEP*>(base.TableXi(QStringLiteral("PROFESSEURGEP")));
}

namespace {

std::uint32_t EtablissementParDefautDe(INetBaseTables& base) {
    auto* e = dynamic_cast<TNetEtablissement*>(base.TableXi(QStringLiteral("ETABLISSEMENT")));
    return e != nullptr && e->Handle() != nullptr ? e->NumeroDEtablissementParDefaut() : 0;
}

// The part the four older layouts share.
TDeclarationFormat<TArticleProfesseurGEP> CorpsAncien(TDeclarationFormat<TArticleProfesseurGEP> f) {
    f.Champ(&TArticleProfesseurGEP::Ident, 0)
        .ChaineAnsi(&TArticleProfesseurGEP::NumeroIndividu, 4, 10)
        .Champ(&TArticleProfesseurGEP::DisciplineGEP, 16)
        .ChaineAnsi(&TArticleProfesseurGEP::Nom, 20, 30)
        .ChaineAnsi(&TArticleProfesseurGEP::Prenom, 51, 16)
        .ChaineAnsi(&TArticleProfesseurGEP::Abreviation, 68, 5)
        .Champ(&TArticleProfesseurGEP::Sexe, 76)
        .Champ(&TArticleProfesseurGEP::Traite, 80);
    return f;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionProfesseurGEP() {
    static const auto description = [] {
        TDeclarationTable<TArticleProfesseurGEP> t(QStringLiteral("PROFESSEURGEP"),
                                                   QStringLiteral("TNetProfesseurGEP"));
        TOptionsReference obligatoire;
        obligatoire.Obligatoire = true;
        t.Champ(QStringLiteral("NumeroIndividu"), &TArticleProfesseurGEP::NumeroIndividu)
            .Reference(QStringLiteral("DisciplineGEP"), &TArticleProfesseurGEP::DisciplineGEP,
                       QStringLiteral("DISCIPLINEGEP"))
            .Champ(QStringLiteral("Nom"), &TArticleProfesseurGEP::Nom)
            .Champ(QStringLiteral("Prenom"), &TArticleProfesseurGEP::Prenom)
            .Champ(QStringLiteral("Abreviation"), &TArticleProfesseurGEP::Abreviation)
            .Champ(QStringLiteral("Sexe"), &TArticleProfesseurGEP::Sexe)
            .Champ(QStringLiteral("Traite"), &TArticleProfesseurGEP::Traite)
            .Reference(QStringLiteral("Etablissement"), &TArticleProfesseurGEP::Etablissement,
                       QStringLiteral("ETABLISSEMENT"), obligatoire)
            .Champ(QStringLiteral("TypeRessourceProf"), &TArticleProfesseurGEP::TypeRessourceProf)
            .Champ(QStringLiteral("Fonction"), &TArticleProfesseurGEP::Fonction);
        const auto etablissement = t.Cle(&TArticleProfesseurGEP::Etablissement);
        const auto prenom =
            t.Cle(&TArticleProfesseurGEP::Prenom, ComparerChainesCourtes, sizeof(TypeChaineCourte16));
        t.Index(false,
                {etablissement,
                 t.Cle(&TArticleProfesseurGEP::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte30)),
                 prenom});
        // Index 3: one individual number per establishment.
        t.Index(true, {etablissement, t.Cle(&TArticleProfesseurGEP::NumeroIndividu, ComparerChainesCourtes,
                                            sizeof(TypeChaineCourte10))});
        t.Index(false, {prenom});
        t.FormatCourantCompact();
        CorpsAncien(t.FormatAncien(QStringLiteral("TNetProfesseurGEPAvant1100"),
                                   VersionInferieureA(11, 0, 0, 0, 1), 84))
            .RegleLecture([](TNetXi& table, const unsigned char*, unsigned char* memoire, int, IResultat&) {
                reinterpret_cast<TArticleProfesseurGEP*>(memoire)->Etablissement =
                    EtablissementParDefautDe(table.Base());
            });
        CorpsAncien(t.FormatAncien(QStringLiteral("TNetProfesseurGEPAvant1102"),
                                   VersionInferieureA(11, 0, 2, 0, 4), 88))
            .Champ(&TArticleProfesseurGEP::Etablissement, 84);
        CorpsAncien(t.FormatAncien(QStringLiteral("TNetProfesseurGEPAvant1105"),
                                   VersionInferieureA(11, 0, 5, 0, 4), 92))
            .Champ(&TArticleProfesseurGEP::Etablissement, 84)
            .Champ(&TArticleProfesseurGEP::TypeRessourceProf, 88);
        CorpsAncien(t.FormatAncien(QStringLiteral("TNetProfesseurGEPAvant1500"),
                                   VersionInferieureA(14, 0, 99, 0, 4), 140))
            .Champ(&TArticleProfesseurGEP::Etablissement, 84)
            .Champ(&TArticleProfesseurGEP::TypeRessourceProf, 88)
            .ChaineAnsi(&TArticleProfesseurGEP::Fonction, 89, 50);
        t.Verificateur<TVerificateurDisciplineGEPDeProfesseurGEP>()
            .Verificateur<TVerificateurEtablissementDeProfesseurGEP>()
            .Verificateur<TVerificateurNomPrenomSansTrimDeProfesseurGEP>();
        return t.Construire();
    }();
    return description;
}

TNetProfesseurGEP::TNetProfesseurGEP(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionProfesseurGEP()), inscription_(HandlesProfesseurGEP, this, slot) {}

TNetProfesseurGEP::~TNetProfesseurGEP() = default;

std::unique_ptr<TNetProfesseurGEP> TNetProfesseurGEP::CreerTable(INetBaseTables& base,
                                                                 const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetProfesseurGEP>(base, slot), version);
}

void TNetProfesseurGEP::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerProfesseursGEPParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

std::uint32_t TNetProfesseurGEP::EtablissementParDefaut() {
    return EtablissementParDefautDe(Base());
}

void TNetProfesseurGEP::InitialiserArticleProfesseurGEP(TArticleProfesseurGEP& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.Etablissement = EtablissementParDefaut();
}

bool TNetProfesseurGEP::ExisteProfesseurGEP(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetProfesseurGEP::IdentDeProfesseurGEP(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetProfesseurGEP::NumeroDeProfesseurGEPParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetProfesseurGEP::ChercherProfesseurGEPParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetProfesseurGEP::ChercherProfesseurGEPParNumeroIndividu(std::uint32_t etablissement,
                                                               const TypeChaineCourte10& numero) {
    Courant().Etablissement = etablissement;
    Courant().NumeroIndividu = numero;
    Handle()->XiChercher(3);
    return Handle()->XiStatut() == 1;
}

bool TNetProfesseurGEP::ChercherProfesseurGEPParNom(std::uint32_t etablissement,
                                                    const TypeChaineCourte30& nom,
                                                    const TypeChaineCourte16& prenom) {
    Courant().Etablissement = etablissement;
    Courant().Nom = nom;
    Courant().Prenom = prenom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

QString TNetProfesseurGEP::TexteSexeProfesseurGEP(std::int32_t sexe) {
    switch (sexe) {
    case 1:
        return Traduire(QStringLiteral("ZefDeGepMonsieur"));
    case 2:
        return Traduire(QStringLiteral("ZefDeGepMadame"));
    case 3:
        return Traduire(QStringLiteral("ZefDeGepMademoiselle"));
    default:
        return {};
    }
}

QString TNetProfesseurGEP::DumpProfesseurGEPCourant(TChampsDumpProfesseurGEP champs, const QString& suffixe,
                                                    int indentation, bool avecIdents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("ProfesseurGEP"), indentation);
    const TArticleProfesseurGEP a = Courant();
    if (champs != 0) {
        const auto champ = [&](int i) { return (champs & (1u << i)) != 0; };
        s += QStringLiteral(" :");
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champ(2)) s += QStringLiteral(" NumeroIndividu = '%1';").arg(a.NumeroIndividu.VersChaine());
        if (champ(3)) {
            std::uint32_t valeur = a.DisciplineGEP;
            if (avecIdents && valeur != 0) {
                TNetXi* gep = Base().TableXi(QStringLiteral("DISCIPLINEGEP"));
                std::uint32_t ident = 0;
                valeur = gep != nullptr && gep->IdentDeNumero(valeur, ident) ? ident : 0;
            }
            s += QStringLiteral(" DisciplineGEP = %1;").arg(valeur);
        }
        if (champ(4)) s += QStringLiteral(" Nom = '%1';").arg(a.Nom.VersChaine());
        if (champ(5)) s += QStringLiteral(" Prenom = '%1';").arg(a.Prenom.VersChaine());
        if (champ(6)) s += QStringLiteral(" Abreviation = '%1';").arg(a.Abreviation.VersChaine());
        if (champ(7)) s += QStringLiteral(" Sexe = %1;").arg(a.Sexe);
        if (champ(8)) s += QStringLiteral(" Traite = %1;").arg(TexteBooleenTraduit(a.Traite));
        if (champ(9)) {
            auto* e = dynamic_cast<TNetEtablissement*>(Base().TableXi(QStringLiteral("ETABLISSEMENT")));
            s += QStringLiteral(" Etablissement = %1")
                     .arg(e != nullptr && e->Handle() != nullptr ? e->NomDEtablissement(a.Etablissement)
                                                                 : QString());
        }
        if (champ(10)) {
            const QString genre = a.TypeRessourceProf == 0   ? QStringLiteral("epp")
                                  : a.TypeRessourceProf == 1 ? QStringLiteral("local")
                                                             : QString();
            s += QStringLiteral(" TypeRessourceProf = %1;").arg(genre);
        }
        if (champ(11)) s += QStringLiteral(" Fonction = %1;").arg(a.Fonction.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetProfesseurGEP::DumpProfesseurGEP(std::uint32_t numero, TChampsDumpProfesseurGEP champs,
                                             const QString& suffixe, int indentation, bool avecIdents) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("ProfesseurGEP"), suffixe, indentation, [&] {
        return DumpProfesseurGEPCourant(champs, suffixe, indentation, avecIdents);
    });
}

IResultat TNetProfesseurGEP::SupprimerProfesseurGEPInvalide() {
    const QString dump = DumpProfesseurGEPCourant(1, {}, 0, false);
    return RapportSuppressionInvalide(
        dump, [&] { return OrdresProfesseurGEP(*this).Supprimer(ModeFaire)->Executer(); });
}

bool TProfesseurGEP::ChercherParNomPrenom(TNetProfesseurGEP& table, std::uint32_t etablissement,
                                          const TypeChaineCourte30& nom, const TypeChaineCourte16& prenom,
                                          std::uint32_t& numero) {
    numero = 0;
    if (table.Handle() == nullptr) return false;
    TArticleProfesseurGEP cle{};
    cle.Etablissement = etablissement;
    cle.Nom = nom;
    cle.Prenom = prenom;
    TParcoursXi p;
    table.Handle()->XiParcoursDebutCle(p, 2, &cle);
    const void* adresse = nullptr;
    if (!table.Handle()->XiParcoursSuivantAdresse(p, adresse)) return false;
    const TArticleProfesseurGEP& a = *static_cast<const TArticleProfesseurGEP*>(adresse);
    if (a.Etablissement != etablissement || !(a.Nom == nom) || !(a.Prenom == prenom)) return false;
    numero = p.Numero;
    return true;
}

// ---- Verifiers ----

namespace {

TNetProfesseurGEP& Profs(TVerificationArticle& v) {
    return static_cast<TNetProfesseurGEP&>(*v.Table());
}

QString DumpNumero(TNetProfesseurGEP& t) {
    return t.DumpProfesseurGEPCourant(1, {}, 0, false);
}

// The first repair runs the order on the current record; a later one deletes it.
IResultat Reparer(TNetProfesseurGEP& t, TOptionsVerificationArticle& options,
                  const std::function<IResultat()>& reparation, const QString& texte) {
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.SupprimerProfesseurGEPInvalide();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumero(t);
    const IResultat r = reparation();
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        // A refused repair is reported as such, never as a correction.
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(QStringLiteral("Correction impossible : ") + texte + dump);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(texte + dump);
}

} // namespace

IResultat TVerificateurDisciplineGEPDeProfesseurGEP::VerifierArticle(TOptionsVerificationArticle&) {
    TNetProfesseurGEP& t = Profs(*this);
    const std::uint32_t d = t.Courant().DisciplineGEP;
    if (d == 0 || ArticleVivant(t.Base(), QStringLiteral("DISCIPLINEGEP"), d)) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroDiscipline incorrect pour le ProfesseurGEP ") +
                                     DumpNumero(t));
}

IResultat TVerificateurDisciplineGEPDeProfesseurGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetProfesseurGEP& t = Profs(*this);
    return Reparer(
        t, options,
        [&t] {
            return OrdresProfesseurGEP(t)
                .Modifier(&TArticleProfesseurGEP::DisciplineGEP, std::uint32_t(0), ModeFaire)
                ->Executer();
        },
        QStringLiteral("Correction NumeroDiscipline pour le ProfesseurGEP "));
}

IResultat TVerificateurEtablissementDeProfesseurGEP::VerifierArticle(TOptionsVerificationArticle&) {
    TNetProfesseurGEP& t = Profs(*this);
    if (ArticleVivant(t.Base(), QStringLiteral("ETABLISSEMENT"), t.Courant().Etablissement)) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroEtablissement incorrect pour le ProfesseurGEP ") +
                                     DumpNumero(t));
}

IResultat TVerificateurEtablissementDeProfesseurGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetProfesseurGEP& t = Profs(*this);
    return Reparer(
        t, options,
        [&t] {
            const std::uint32_t defaut = EtablissementParDefautDe(t.Base());
            return OrdresProfesseurGEP(t)
                .Modifier(&TArticleProfesseurGEP::Etablissement, defaut, ModeFaire)
                ->Executer();
        },
        QStringLiteral("Correction NumeroEtablissement pour le ProfesseurGEP "));
}

IResultat TVerificateurNomPrenomSansTrimDeProfesseurGEP::VerifierArticle(TOptionsVerificationArticle&) {
    TNetProfesseurGEP& t = Profs(*this);
    const TArticleProfesseurGEP& a = t.Courant();
    if (TypeChaineCourte30(SansBlancsExterieurs(a.Nom.VersChaine())) == a.Nom &&
        TypeChaineCourte16(SansBlancsExterieurs(a.Prenom.VersChaine())) == a.Prenom)
        return {};
    return std::make_shared<TErreur>(QStringLiteral("Le nom ou prenom du prof gep contient des espaces ") +
                                     DumpNumero(t));
}

IResultat
TVerificateurNomPrenomSansTrimDeProfesseurGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetProfesseurGEP& t = Profs(*this);
    const TArticleProfesseurGEP a = t.Courant();
    const QString nom = SansBlancsExterieurs(a.Nom.VersChaine());
    const QString prenom = SansBlancsExterieurs(a.Prenom.VersChaine());
    TypeChaineCourte30 n(nom);
    TypeChaineCourte16 p(prenom);
    std::uint32_t autre = 0;
    for (int i = 1; i < 99 && TProfesseurGEP::ChercherParNomPrenom(t, a.Etablissement, n, p, autre); ++i) {
        const QString suffixe = QStringLiteral("_%1").arg(i);
        n = TypeChaineCourte30(nom + suffixe);
        p = TypeChaineCourte16(prenom + suffixe);
    }
    return Reparer(
        t, options,
        [&] {
            const TOrdresTable<TArticleProfesseurGEP> ordres = OrdresProfesseurGEP(t);
            const std::uint32_t numero = t.Handle()->XiNumeroCourant();
            if (!(n == a.Nom)) {
                const IResultat r = ordres.Modifier(&TArticleProfesseurGEP::Nom, n, ModeFaire)->Executer();
                if (EstEchec(r)) return r;
                t.Handle()->XiLire(numero);
            }
            if (!(p == a.Prenom))
                return ordres.Modifier(&TArticleProfesseurGEP::Prenom, p, ModeFaire)->Executer();
            return IResultat{};
        },
        QStringLiteral("Correction Nom ou/et prenom pour  "));
}

// ---- Services ----

void EnregistrerServicesProfesseurGEP() {
    EnregistrerServicesTableReference(
        {QStringLiteral("PROFESSEURGEP"),
         [](INetBaseTables&) -> std::uint32_t { return TNetProfesseurGEP::NumeroDeProfesseurGEPParDefaut(); },
         {},
         [](INetBaseTables& b, std::uint32_t n, int indentation, bool idents) {
             TNetProfesseurGEP* p = TableProfesseurGEP(b);
             return p != nullptr && p->Handle() != nullptr
                        ? p->DumpProfesseurGEP(n, 48, {}, indentation, idents)
                        : QString();
         }});
}
