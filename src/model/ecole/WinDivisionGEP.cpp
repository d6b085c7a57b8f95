#include "model/ecole/WinDivisionGEP.h"

#include "database/BasesOuvertes.h"
#include "database/RegistreDependants.h"

#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/OrdresZEF_Contrat.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"

#include <algorithm>
#include <cstring>

THandlesTable<TNetDivisionGEP> HandlesDivisionGEP{};

TNetDivisionGEP* DivisionsGEPBaseCourante() {
    return TableDeSlot(HandlesDivisionGEP, NumeroBaseCourante());
}

// ---- Services ----

namespace {

void ServicesNeutres(TServicesDivisionGEP& s) {
    s.PartieRattachee = [](INetBaseTables&, std::uint32_t) { return true; };
    s.DivisionDePartie = [](INetBaseTables&, std::uint32_t) -> std::uint32_t { return 0; };
    s.DivisionsDeGroupeGEP = [](INetBaseTables&, std::uint32_t) { return std::vector<std::uint32_t>(); };
    s.DumpProfesseurGEP = [](INetBaseTables&, std::uint32_t, int, bool, bool) { return QString(); };
}

TServicesDivisionGEP CreerServices() {
    TServicesDivisionGEP s;
    ServicesNeutres(s);
    return s;
}

TNetEtablissement* Etablissements(INetBaseTables& base) {
    return dynamic_cast<TNetEtablissement*>(base.TableXi(QStringLiteral("ETABLISSEMENT")));
}

TNetContrat* Contrats(INetBaseTables& base) {
    return dynamic_cast<TNetContrat*>(base.TableXi(QStringLiteral("CONTRAT")));
}

std::uint32_t EtablissementParDefaut(INetBaseTables& base) {
    TNetEtablissement* t = Etablissements(base);
    return t != nullptr && t->Handle() != nullptr ? t->NumeroDEtablissementParDefaut() : 0;
}

std::uint32_t ContratParDefaut(INetBaseTables& base) {
    TNetContrat* t = Contrats(base);
    return t != nullptr && t->Handle() != nullptr ? t->NumeroDeContratParDefaut() : 0;
}

// Layouts without an establishment or a contract take the base's defaults.
void CompleterAncien(TNetXi& table, unsigned char* memoire, bool etablissement) {
    TArticleDivisionGEP& a = *reinterpret_cast<TArticleDivisionGEP*>(memoire);
    if (etablissement) a.Etablissement = EtablissementParDefaut(table.Base());
    a.Contrat = ContratParDefaut(table.Base());
}

enum : int { FormatAvant1100 = 1, FormatAvant1101, FormatAvant1500 };

template <class F> void CorpsAncien(F& f) {
    f.Champ(&TArticleDivisionGEP::Ident, 0)
        .ChaineAnsi(&TArticleDivisionGEP::Nom, 4, 16)
        .Entier(&TArticleDivisionGEP::Effectif, 24, 4, true)
        .Entier(&TArticleDivisionGEP::Partie, 28, 1, false)
        .Champ(&TArticleDivisionGEP::ProfesseurGEP, 32)
        .Entier(&TArticleDivisionGEP::Traite, 36, 1, false)
        .ChaineAnsi(&TArticleDivisionGEP::ANFF, 37, 4);
}

} // namespace

TServicesDivisionGEP& ServicesDivisionGEP() {
    static TServicesDivisionGEP services = CreerServices();
    return services;
}

void ReinitialiserServicesDivisionGEP() {
    ServicesNeutres(ServicesDivisionGEP());
}

// ---- Declaration ----

std::shared_ptr<const TDescriptionTable> DescriptionDivisionGEP() {
    static const auto description = [] {
        TDeclarationTable<TArticleDivisionGEP> t(QStringLiteral("DIVISIONGEP"),
                                                 QStringLiteral("TNetDivisionGEP"));
        TOptionsReference siNonNul;
        TOptionsReference obligatoire;
        obligatoire.Obligatoire = true;
        t.Champ(QStringLiteral("Nom"), &TArticleDivisionGEP::Nom)
            .Champ(QStringLiteral("Effectif"), &TArticleDivisionGEP::Effectif)
            .Champ(QStringLiteral("Partie"), &TArticleDivisionGEP::Partie)
            .Reference(QStringLiteral("ProfesseurGEP"), &TArticleDivisionGEP::ProfesseurGEP,
                       QStringLiteral("PROFESSEURGEP"), siNonNul)
            .Champ(QStringLiteral("Traite"), &TArticleDivisionGEP::Traite)
            .Champ(QStringLiteral("ANFF"), &TArticleDivisionGEP::ANFF)
            .Reference(QStringLiteral("Etablissement"), &TArticleDivisionGEP::Etablissement,
                       QStringLiteral("ETABLISSEMENT"), obligatoire)
            .Reference(QStringLiteral("Contrat"), &TArticleDivisionGEP::Contrat, QStringLiteral("CONTRAT"),
                       siNonNul);
        // Index 2: unique within an establishment and a kind (division or part), case ignored.
        t.Index(true, {t.Cle(&TArticleDivisionGEP::Etablissement), t.Cle(&TArticleDivisionGEP::Partie),
                       t.Cle(&TArticleDivisionGEP::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte16))});
        // Index 3: by kind and name, whatever the establishment.
        t.Index(false,
                {t.Cle(&TArticleDivisionGEP::Partie),
                 t.Cle(&TArticleDivisionGEP::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte16))});
        t.FormatCourantCompact();

        auto f1100 = t.FormatAncien(QStringLiteral("TNetDivisionGEPAvant1100"),
                                    VersionInferieureA(11, 0, 0, 0, 1), 44);
        CorpsAncien(f1100);
        f1100.RegleLecture([](TNetXi& table, const unsigned char*, unsigned char* memoire, int, IResultat&) {
            CompleterAncien(table, memoire, true);
        });
        auto f1101 = t.FormatAncien(QStringLiteral("TNetDivisionGEPAvant1101"),
                                    VersionInferieureA(11, 0, 1, 0, 4), 48);
        CorpsAncien(f1101);
        f1101.Champ(&TArticleDivisionGEP::Etablissement, 44);
        f1101.RegleLecture([](TNetXi& table, const unsigned char*, unsigned char* memoire, int, IResultat&) {
            CompleterAncien(table, memoire, false);
        });
        auto f1500 = t.FormatAncien(QStringLiteral("TNetDivisionGEPAvant1500"),
                                    VersionInferieureA(14, 0, 99, 0, 4), 52);
        CorpsAncien(f1500);
        f1500.Champ(&TArticleDivisionGEP::Etablissement, 44).Champ(&TArticleDivisionGEP::Contrat, 48);

        t.Verificateur<TVerificateurProfesseurGEPDeDivisionGEP>()
            .Verificateur<TVerificateurDivisionGEPSiPartie>()
            .Verificateur<TVerificateurEtablissementDeDivisionGEP>()
            .Verificateur<TVerificateurContratDeDivisionGEP>()
            .Verificateur<TVerificateurNomDivisionGEPSansTrim>();
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetDivisionGEP::TNetDivisionGEP(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionDivisionGEP()), inscription_(HandlesDivisionGEP, this, slot) {}

TNetDivisionGEP::~TNetDivisionGEP() = default;

std::unique_ptr<TNetDivisionGEP> TNetDivisionGEP::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetDivisionGEP>(base, slot), version);
}

IResultat TNetDivisionGEP::FaireAvantChargementTable() {
    IResultat r = TNetTableEntite::FaireAvantChargementTable();
    if (FormatLu() != FormatAvant1100 && FormatLu() != FormatAvant1101) return r;
    const QString message =
        FormatLu() == FormatAvant1100
            ? QStringLiteral("Pb dans TNetDivisionGEPAvant1100.FaireAvantChargementTable ")
            : QStringLiteral("Pb dans TNetDivisionGEPAvant1101.FaireAvantChargementTable ");
    TNetContrat* contrats = Contrats(Base());
    IResultat creation;
    if (contrats == nullptr || contrats->Handle() == nullptr) {
        creation = std::make_shared<TErreur>(QStringLiteral("Table CONTRAT absente"));
    } else {
        TOrdreCreerContratsParDefaut ordre(*contrats, ModeFaire);
        creation = ordre.Executer();
    }
    if (!EstEchec(creation)) return r;
    auto erreur = std::make_shared<TErreur>(message);
    erreur->AjouterResultat(creation);
    return erreur;
}

void TNetDivisionGEP::InitialiserArticleDivisionGEP(TArticleDivisionGEP& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.Etablissement = EtablissementParDefaut(Base());
    article.Contrat = ContratParDefaut(Base());
}

bool TNetDivisionGEP::ChercherDivisionGEPParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetDivisionGEP::ChercherDivisionGEP(std::uint32_t etablissement, bool partie,
                                          const TypeChaineCourte16& nom) {
    Courant().Etablissement = etablissement;
    Courant().Partie = partie;
    Courant().Nom = nom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetDivisionGEP::ChercherDivisionGEPParNom(bool partie, const TypeChaineCourte16& nom) {
    Courant().Partie = partie;
    Courant().Nom = nom;
    if (Handle()->XiChercher(3) == 0) return false;
    return Courant().Partie == partie && Courant().Nom.Egal(nom);
}

std::uint32_t TNetDivisionGEP::IdentDeDivisionGEP(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetDivisionGEP::NumeroDeDivisionGEPParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetDivisionGEP::DivisionGEPExisteParIdent(std::uint32_t ident) {
    XiGardeCourant garde(*Handle());
    return ChercherDivisionGEPParIdent(ident);
}

std::uint32_t TNetDivisionGEP::NumeroDeDivisionGEPParNom(const TypeChaineCourte16& nom, bool partie) {
    XiGardeCourant garde(*Handle());
    return ChercherDivisionGEPParNom(partie, nom) ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetDivisionGEP::IdentDeDivisionGEPParNom(const TypeChaineCourte16& nom, bool partie) {
    XiGardeCourant garde(*Handle());
    return ChercherDivisionGEPParNom(partie, nom) ? Courant().Ident : 0;
}

bool TNetDivisionGEP::EstPartieDivisionGEP(std::uint32_t numero) const {
    TArticleDivisionGEP a;
    return TDivisionGEP::LireArticle(*this, numero, a) && a.Partie;
}

std::int32_t TNetDivisionGEP::EffectifDeDivisionGEP(std::uint32_t numero) const {
    TArticleDivisionGEP a;
    return TDivisionGEP::LireArticle(*this, numero, a) ? a.Effectif : 0;
}

bool TNetDivisionGEP::DivisionGEPExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

QString TNetDivisionGEP::NomDeDivisionGEP(std::uint32_t numero) const {
    return TDivisionGEP::Nom(*this, numero);
}

QString TNetDivisionGEP::PartieDivisionGEPCouranteTexte() {
    return TexteBooleenTraduit(Courant().Partie);
}

QString TNetDivisionGEP::TraiteDivisionGEPCouranteTexte() {
    return TexteBooleenTraduit(Courant().Traite);
}

QString TNetDivisionGEP::EtablissementDivisionGEPCouranteTexte() {
    TNetEtablissement* t = Etablissements(Base());
    return t != nullptr && t->Handle() != nullptr ? t->NomDEtablissement(Courant().Etablissement) : QString();
}

QString TNetDivisionGEP::ContratDivisionGEPCouranteTexte() {
    TNetContrat* t = Contrats(Base());
    return t != nullptr && t->Handle() != nullptr ? t->CodeDeContrat(Courant().Contrat) : QString();
}

bool TNetDivisionGEP::DivisionsGEPDeGroupeGEP(std::uint32_t groupeGEP, TypeTableauIndices& divisions) {
    TServicesDivisionGEP& s = ServicesDivisionGEP();
    for (std::uint32_t n : s.DivisionsDeGroupeGEP(Base(), groupeGEP)) {
        if (!DivisionGEPExiste(n)) continue;
        if (EstPartieDivisionGEP(n)) {
            const std::uint32_t division = s.DivisionDePartie(Base(), n);
            if (division != 0) divisions.AjouterIndice(division);
        } else {
            divisions.AjouterIndice(n);
        }
    }
    return divisions.Nombre > 0;
}

bool TNetDivisionGEP::ParcourirDivisionsGEPAvantParties(const TTraitement& traitement) {
    XiGardeCourant garde(*Handle());
    for (std::uint32_t n : Handle()->XiListerNumeros(0)) {
        if (!Handle()->XiLire(n)) continue;
        if (Courant().Partie) return false;
        if (traitement()) return true;
    }
    return false;
}

bool TNetDivisionGEP::ParcourirDivisionsGEPDeProfesseurGEP(std::uint32_t professeurGEP,
                                                           const TTraitement& traitement) {
    return Handle()->XiPourChaque(
        0, traitement, [&] { return Courant().ProfesseurGEP == professeurGEP; }, true);
}

bool TNetDivisionGEP::ParcourirDivisionsGEPDEtablissement(std::uint32_t etablissement,
                                                          const TTraitement& traitement) {
    XiGardeCourant garde(*Handle());
    // The records are listed before the treatment runs, so that it may change or delete them.
    TArticleDivisionGEP cle{};
    cle.Etablissement = etablissement;
    std::vector<std::uint32_t> numeros;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 2, &cle);
    TArticleDivisionGEP a;
    while (Handle()->XiParcoursSuivant(p, &a) && a.Etablissement == etablissement)
        numeros.push_back(p.Numero);
    for (std::uint32_t n : numeros)
        if (Handle()->XiLire(n) && traitement()) return true;
    return false;
}

bool TNetDivisionGEP::ParcourirDivisionsGEPDeContrat(std::uint32_t contrat, const TTraitement& traitement) {
    return Handle()->XiPourChaque(
        0, traitement, [&] { return Courant().Contrat == contrat; }, true);
}

namespace {

int Remplir(TNetDivisionGEP& t, TArrayOfNumero& tableau,
            const std::function<bool(const TNetDivisionGEP::TTraitement&)>& parcours) {
    tableau.Vider();
    parcours([&] {
        tableau.Ajouter(t.Handle()->XiNumeroCourant());
        return false;
    });
    return tableau.Nombre();
}

} // namespace

int TNetDivisionGEP::TableauDivisionsGEPDeProfesseurGEP(TArrayOfNumero& tableau,
                                                        std::uint32_t professeurGEP) {
    return Remplir(*this, tableau, [&](const TTraitement& t) {
        return ParcourirDivisionsGEPDeProfesseurGEP(professeurGEP, t);
    });
}

int TNetDivisionGEP::TableauDivisionsGEPDEtablissement(TArrayOfNumero& tableau, std::uint32_t etablissement) {
    return Remplir(*this, tableau, [&](const TTraitement& t) {
        return ParcourirDivisionsGEPDEtablissement(etablissement, t);
    });
}

int TNetDivisionGEP::TableauDivisionsGEPDeContrat(TArrayOfNumero& tableau, std::uint32_t contrat) {
    return Remplir(*this, tableau,
                   [&](const TTraitement& t) { return ParcourirDivisionsGEPDeContrat(contrat, t); });
}

bool TNetDivisionGEP::VerifierNomsDivisionsGEP(TOptionsVerification* options) {
    TVerificateurNomDivisionGEPSansTrim verificateur;
    verificateur.AffecterTable(this);
    return !EstEchec(VerifierAvec(options, verificateur));
}

IResultat TNetDivisionGEP::SupprimerDivisionGEPCouranteSurVerification() {
    const QString dump = DumpDivisionGEPCourant(ChampDumpDivisionGEP(0), {}, 0, false, false);
    IResultat r;
    try {
        r = OrdreSupprimerDivisionGEP(*this, false, ModeFaire)->Executer();
    } catch (const std::exception&) {
        r = std::make_shared<TErreur>(QStringLiteral("Suppression impossible"));
    }
    return std::make_shared<TErreur>((EstEchec(r)
                                          ? QStringLiteral("Suppression impossible pour le DivisionGEP")
                                          : QStringLiteral("Suppression du DivisionGEP")) +
                                     dump);
}

QString TNetDivisionGEP::DumpDivisionGEPCourant(TChampsDumpDivisionGEP champs, const QString& suffixe,
                                                int indentation, bool avecIdents, bool detail) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("DivisionGEP"), indentation);
    const TArticleDivisionGEP a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        const auto champ = [&](int i) { return (champs & ChampDumpDivisionGEP(i)) != 0; };
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champ(2)) s += QStringLiteral(" Nom = '%1';").arg(a.Nom.VersChaine());
        if (champ(3)) s += QStringLiteral(" Effectif = %1;").arg(a.Effectif);
        if (champ(4)) s += QStringLiteral(" Partie = %1;").arg(TexteBooleenTraduit(a.Partie));
        if (champ(5)) {
            std::uint32_t prof = a.ProfesseurGEP;
            if (avecIdents) {
                TNetXi* t = Base().TableXi(QStringLiteral("PROFESSEURGEP"));
                std::uint32_t ident = 0;
                prof = t != nullptr && t->IdentDeNumero(prof, ident) ? ident : 0;
            }
            s += QStringLiteral(" NumeroProfPrincipal = %1;").arg(prof);
        }
        if (champ(6)) s += QStringLiteral(" Traite = %1;").arg(TexteBooleenTraduit(a.Traite));
        if (champ(7)) s += QStringLiteral(" ANFF = '%1';").arg(a.ANFF.VersChaine());
        if (champ(8))
            s += QStringLiteral(" Etablissement = %1;").arg(EtablissementDivisionGEPCouranteTexte());
        if (champ(9)) s += QStringLiteral(" Contrat = %1;").arg(ContratDivisionGEPCouranteTexte());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (champs != 0 && detail && (champs & ChampDumpDivisionGEP(5)) != 0 && a.ProfesseurGEP != 0)
        s += QStringLiteral("\r\n") + ServicesDivisionGEP().DumpProfesseurGEP(
                                          Base(), a.ProfesseurGEP, indentation + 1, avecIdents, detail);
    return s;
}

QString TNetDivisionGEP::DumpDivisionGEP(std::uint32_t numero, TChampsDumpDivisionGEP champs,
                                         const QString& suffixe, int indentation, bool avecIdents,
                                         bool detail) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("DivisionGEP"), suffixe, indentation, [&] {
        return DumpDivisionGEPCourant(champs, suffixe, indentation, avecIdents, detail);
    });
}

// ---- Class-level readers ----

bool TDivisionGEP::LireArticle(const TNetDivisionGEP& table, std::uint32_t numero,
                               TArticleDivisionGEP& article) {
    if (table.Handle() != nullptr && table.TNetTableEntite::LireArticle(numero, article)) return true;
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    return false;
}

bool TDivisionGEP::ChercherParNom(TNetDivisionGEP& table, std::uint32_t etablissement, bool partie,
                                  const TypeChaineCourte16& nom, std::uint32_t& numero) {
    numero = 0;
    if (table.Handle() == nullptr) return false;
    TArticleDivisionGEP cle;
    table.InitialiserArticleDivisionGEP(cle);
    cle.Etablissement = etablissement;
    cle.Partie = partie;
    cle.Nom = nom;
    TParcoursXi p;
    table.Handle()->XiParcoursDebutCle(p, 2, &cle);
    TArticleDivisionGEP a;
    if (!table.Handle()->XiParcoursSuivant(p, &a)) return false;
    if (!a.Nom.Egal(nom) || a.Partie != partie || a.Etablissement != etablissement) return false;
    numero = p.Numero;
    return true;
}

std::uint32_t TDivisionGEP::NumeroParNom(TNetDivisionGEP& table, const QString& nom,
                                         std::uint32_t etablissement) {
    if (table.Handle() == nullptr) return 0;
    TArticleDivisionGEP cle;
    table.InitialiserArticleDivisionGEP(cle);
    cle.Etablissement = etablissement;
    cle.Partie = false;
    cle.Nom = nom;
    TParcoursXi p;
    table.Handle()->XiParcoursDebutCle(p, 2, &cle);
    TArticleDivisionGEP a;
    if (!table.Handle()->XiParcoursSuivant(p, &a)) return 0;
    return a.Etablissement == etablissement && a.Nom.VersChaine() == nom ? p.Numero : 0;
}

QString TDivisionGEP::Nom(const TNetDivisionGEP& table, std::uint32_t numero) {
    TArticleDivisionGEP a;
    return LireArticle(table, numero, a) ? a.Nom.VersChaine() : QString();
}

QString TDivisionGEP::NomsListe(const TNetDivisionGEP& table, const std::vector<std::uint32_t>& liste,
                                const QString& separateur) {
    QString s;
    for (std::uint32_t n : liste) {
        const QString nom = Nom(table, n);
        s = s.isEmpty() ? nom : s + separateur + nom;
    }
    return s;
}

// ---- Orders ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresDivisionGEP() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleDivisionGEP> d(ModuleDivisionGEP);
        d.InitialiserArticle([](TNetTableEntite<TArticleDivisionGEP>& t, TArticleDivisionGEP& a) {
            static_cast<TNetDivisionGEP&>(t).InitialiserArticleDivisionGEP(a);
        });
        d.VerifierCreation([](TNetTableEntite<TArticleDivisionGEP>& t, const TArticleDivisionGEP& a) {
            INetBaseTables& base = t.Base();
            if (a.ProfesseurGEP != 0 &&
                !ArticleVivant(base, QStringLiteral("PROFESSEURGEP"), a.ProfesseurGEP))
                DeclencherErreurParCode(CodeProfesseurGEPInexistant, std::int32_t(a.ProfesseurGEP));
            if (!ArticleVivant(base, QStringLiteral("ETABLISSEMENT"), a.Etablissement))
                DeclencherErreurParCode(CodeEtablissementInexistant, std::int32_t(a.Etablissement));
            if (!ArticleVivant(base, QStringLiteral("CONTRAT"), a.Contrat))
                DeclencherErreurParCode(CodeContratInexistant, std::int32_t(a.Contrat));
        });
        d.VerifierModification([](TNetTableEntite<TArticleDivisionGEP>&, std::uint32_t,
                                  const TArticleDivisionGEP&, const TArticleDivisionGEP& apres, int champ) {
            // A division always has a contract: 0 names no record.
            if (champ == IndiceChampDeclare(*DescriptionDivisionGEP(),
                                            DecalageMembre(&TArticleDivisionGEP::Contrat)) &&
                apres.Contrat == 0)
                DeclencherErreurParCode(CodeEntiteReferenceeInexistante, 0);
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleDivisionGEP> OrdresDivisionGEP(TNetDivisionGEP& table) {
    return TOrdresTable<TArticleDivisionGEP>(table, ReglesOrdresDivisionGEP());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerDivisionGEPSurModele(TNetDivisionGEP& table, const TArticleDivisionGEP& modele, std::uint8_t mode) {
    return OrdresDivisionGEP(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerDivisionGEP(TNetDivisionGEP& table, bool,
                                                                  std::uint8_t mode) {
    return OrdresDivisionGEP(table).Supprimer(mode);
}

std::unique_ptr<TOrdreSupprimerTableauArticles>
OrdreSupprimerTableauDeDivisionsGEP(TNetDivisionGEP& table, TArrayOfNumero* numeros, std::uint8_t mode) {
    return OrdresDivisionGEP(table).SupprimerTableau(numeros, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierNomDivisionGEP(TNetDivisionGEP& table, const TypeChaineCourte16& nom, std::uint8_t mode) {
    return OrdresDivisionGEP(table).Modifier(&TArticleDivisionGEP::Nom, nom, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierEffectifDivisionGEP(TNetDivisionGEP& table, std::int32_t effectif, std::uint8_t mode) {
    return OrdresDivisionGEP(table).Modifier(&TArticleDivisionGEP::Effectif, effectif, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierProfesseurGEPDivisionGEP(TNetDivisionGEP& table,
                                                                              std::uint32_t professeurGEP,
                                                                              std::uint8_t mode) {
    return OrdresDivisionGEP(table).Modifier(&TArticleDivisionGEP::ProfesseurGEP, professeurGEP, mode);
}

std::unique_ptr<TOrdreTableauUnitaire>
OrdreModifierProfesseurGEPTableauDivisionsGEP(TNetDivisionGEP& table, TArrayOfNumero* numeros,
                                              std::uint8_t mode, std::uint32_t professeurGEP) {
    return OrdresDivisionGEP(table).ModifierTableau(numeros, &TArticleDivisionGEP::ProfesseurGEP,
                                                    professeurGEP, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierTraiteDivisionGEP(TNetDivisionGEP& table, bool traite,
                                                                       std::uint8_t mode) {
    return OrdresDivisionGEP(table).Modifier(&TArticleDivisionGEP::Traite, traite, mode);
}

std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierTraiteTableauDivisionsGEP(TNetDivisionGEP& table,
                                                                              TArrayOfNumero* numeros,
                                                                              std::uint8_t mode,
                                                                              bool traite) {
    return OrdresDivisionGEP(table).ModifierTableau(numeros, &TArticleDivisionGEP::Traite, traite, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierANFFDivisionGEP(TNetDivisionGEP& table, const TypeChaineCourte4& anff, std::uint8_t mode) {
    return OrdresDivisionGEP(table).Modifier(&TArticleDivisionGEP::ANFF, anff, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierEtablissementDivisionGEP(TNetDivisionGEP& table,
                                                                              std::uint32_t etablissement,
                                                                              std::uint8_t mode) {
    return OrdresDivisionGEP(table).Modifier(&TArticleDivisionGEP::Etablissement, etablissement, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierContratDivisionGEP(TNetDivisionGEP& table, std::uint32_t contrat, std::uint8_t mode) {
    return OrdresDivisionGEP(table).Modifier(&TArticleDivisionGEP::Contrat, contrat, mode);
}

std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierContratTableauDivisionsGEP(TNetDivisionGEP& table,
                                                                               TArrayOfNumero* numeros,
                                                                               std::uint8_t mode,
                                                                               std::uint32_t contrat) {
    return OrdresDivisionGEP(table).ModifierTableau(numeros, &TArticleDivisionGEP::Contrat, contrat, mode);
}

void EnregistrerReaffectationContratDivisionsGEP() {
    EnregistrerRegleDependants(
        QStringLiteral("CONTRAT"),
        RegleChampReference<TArticleDivisionGEP>(
            QStringLiteral("DIVISIONGEP"), &TArticleDivisionGEP::Contrat,
            [](TNetTableEntite<TArticleDivisionGEP>&) { return ReglesOrdresDivisionGEP(); }));
}

void EnregistrerLectureDivisionGEPPourClasses() {
    ServicesOrdresClasse().LireDivisionGEP = [](INetBaseTables& base, std::uint32_t numero,
                                                TDivisionGEPPourClasse& division) {
        auto* divisions = dynamic_cast<TNetDivisionGEP*>(base.TableXi(QStringLiteral("DIVISIONGEP")));
        TArticleDivisionGEP a;
        if (divisions == nullptr || !TDivisionGEP::LireArticle(*divisions, numero, a)) return false;
        division.Nom = a.Nom.VersChaine();
        division.Effectif = std::uint32_t(std::max(a.Effectif, 0));
        division.Etablissement = a.Etablissement;
        return true;
    };
}

// ---- Merge ----

IResultat FusionnerDivisionGEP(TNetDivisionGEP& destination, const TArticleDivisionGEP& source,
                               const TTraductionsFusionDivisionGEP& traductions, int genreFusion,
                               std::uint32_t& traduction) {
    traduction = 0;
    const auto ignoree = [&](const QString& raison) -> IResultat {
        return std::make_shared<TErreur>(
            QStringLiteral("Division GEP '%1' non fusionnée : %2").arg(source.Nom.VersChaine(), raison));
    };
    TArticleDivisionGEP a = source;
    if (!traductions.Etablissement || !traductions.Etablissement(source.Etablissement, a.Etablissement))
        return ignoree(QStringLiteral("établissement sans correspondance"));
    if (!traductions.Contrat || !traductions.Contrat(source.Contrat, a.Contrat))
        return ignoree(QStringLiteral("contrat sans correspondance"));
    if (source.ProfesseurGEP != 0 &&
        (!traductions.ProfesseurGEP || !traductions.ProfesseurGEP(source.ProfesseurGEP, a.ProfesseurGEP))) {
        if (genreFusion == 3) return ignoree(QStringLiteral("professeur GEP sans correspondance"));
        a.ProfesseurGEP = 0;
    }
    {
        XiGardeCourant garde(*destination.Handle());
        if (destination.ChercherDivisionGEP(a.Etablissement, a.Partie, a.Nom)) {
            traduction = destination.Handle()->XiNumeroCourant();
            return {};
        }
    }
    auto ordre = OrdreCreerDivisionGEPSurModele(destination, a, ModeFaire);
    const IResultat r = ordre->Executer();
    if (EstEchec(r) || ordre->GetArticleCree() == 0) {
        IResultat e = ignoree(QStringLiteral("création refusée"));
        if (r) e->AjouterResultat(r);
        return e;
    }
    traduction = ordre->GetArticleCree();
    return {};
}

// ---- Verifiers ----

TNetDivisionGEP& TVerificateurDivisionGEP::Divisions() const {
    return static_cast<TNetDivisionGEP&>(*Table());
}

QString TVerificateurDivisionGEP::DumpNumero() const {
    return Divisions().DumpDivisionGEPCourant(ChampDumpDivisionGEP(0), {}, 0, false, false);
}

bool TVerificateurDivisionGEP::Vivant(const QString& table, std::uint32_t numero) const {
    return ArticleVivant(Table()->Base(), table, numero);
}

IResultat TVerificateurDivisionGEP::CorrigerParChamp(TOptionsVerificationArticle& options,
                                                     std::unique_ptr<TOrdreDBReseauUnitaire> ordre,
                                                     const QString& message) {
    TNetDivisionGEP& t = Divisions();
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.SupprimerDivisionGEPCouranteSurVerification();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumero();
    ordre->Executer();
    t.Handle()->XiLire(numero);
    return std::make_shared<TErreur>(message + dump);
}

IResultat TVerificateurProfesseurGEPDeDivisionGEP::VerifierArticle(TOptionsVerificationArticle&) {
    const std::uint32_t p = Divisions().Courant().ProfesseurGEP;
    if (p == 0 || Vivant(QStringLiteral("PROFESSEURGEP"), p)) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroProfPrincipal incorrect pour le DivisionGEP ") +
                                     DumpNumero());
}

IResultat TVerificateurProfesseurGEPDeDivisionGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    return CorrigerParChamp(options, OrdreModifierProfesseurGEPDivisionGEP(Divisions(), 0, ModeFaire),
                            QStringLiteral("Correction NumeroProfPrincipal pour le DivisionGEP "));
}

IResultat TVerificateurDivisionGEPSiPartie::VerifierArticle(TOptionsVerificationArticle&) {
    TNetDivisionGEP& t = Divisions();
    if (!t.Courant().Partie || ServicesDivisionGEP().PartieRattachee(t.Base(), t.Handle()->XiNumeroCourant()))
        return {};
    return std::make_shared<TErreur>(QStringLiteral("Partie de DivisionGEP sans divisionGEP ") +
                                     DumpNumero());
}

IResultat TVerificateurDivisionGEPSiPartie::CorrigerArticle(TOptionsVerificationArticle& options) {
    // A part without its division cannot be mended.
    options.Arret = true;
    return Divisions().SupprimerDivisionGEPCouranteSurVerification();
}

IResultat TVerificateurEtablissementDeDivisionGEP::VerifierArticle(TOptionsVerificationArticle&) {
    if (Vivant(QStringLiteral("ETABLISSEMENT"), Divisions().Courant().Etablissement)) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroEtablissement incorrect pour le DivisionGEP ") +
                                     DumpNumero());
}

IResultat TVerificateurEtablissementDeDivisionGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    return CorrigerParChamp(options,
                            OrdreModifierEtablissementDivisionGEP(
                                Divisions(), EtablissementParDefaut(Table()->Base()), ModeFaire),
                            QStringLiteral("Correction NumeroEtablissement pour le DivisionGEP "));
}

IResultat TVerificateurContratDeDivisionGEP::VerifierArticle(TOptionsVerificationArticle&) {
    if (Vivant(QStringLiteral("CONTRAT"), Divisions().Courant().Contrat)) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroContrat incorrect pour le DivisionGEP ") +
                                     DumpNumero());
}

IResultat TVerificateurContratDeDivisionGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    return CorrigerParChamp(
        options, OrdreModifierContratDivisionGEP(Divisions(), ContratParDefaut(Table()->Base()), ModeFaire),
        QStringLiteral("Correction NumeroContrat pour le DivisionGEP "));
}

IResultat TVerificateurNomDivisionGEPSansTrim::VerifierArticle(TOptionsVerificationArticle&) {
    TNetDivisionGEP& t = Divisions();
    const TArticleDivisionGEP& a = t.Courant();
    const QString nom = SansBlancsExterieurs(a.Nom.VersChaine());
    if (nom == a.Nom.VersChaine()) return {};
    std::uint32_t autre = 0;
    const bool existe =
        TDivisionGEP::ChercherParNom(t, a.Etablissement, a.Partie, TypeChaineCourte16(nom), autre);
    return std::make_shared<TErreur>(
        (existe ? QStringLiteral("Le nom de la divisiongep courante existe déjà sans espaces ")
                : QStringLiteral("Le nom de la classe courante contient des espaces ")) +
        DumpNumero());
}

IResultat TVerificateurNomDivisionGEPSansTrim::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetDivisionGEP& t = Divisions();
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.SupprimerDivisionGEPCouranteSurVerification();
    }
    const TArticleDivisionGEP a = t.Courant();
    const QString nom = SansBlancsExterieurs(a.Nom.VersChaine());
    TypeChaineCourte16 candidat(nom);
    std::uint32_t autre = 0;
    for (int i = 1; i < 99 && TDivisionGEP::ChercherParNom(t, a.Etablissement, a.Partie, candidat, autre);
         ++i)
        candidat = TypeChaineCourte16(nom + QStringLiteral("_%1").arg(i));
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumero();
    const IResultat r = OrdreModifierNomDivisionGEP(t, candidat, ModeFaire)->Executer();
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        // A refused rename is reported as such, never as a correction.
        options.Continuer = false;
        auto erreur = std::make_shared<TErreur>(
            QStringLiteral("Correction impossible Nom pour la division GEP ") + dump);
        erreur->AjouterResultat(r);
        return erreur;
    }
    return std::make_shared<TErreur>(QStringLiteral("Correction Nom pour la division GEP ") + dump);
}
