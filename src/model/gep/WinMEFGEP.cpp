#include "model/gep/WinMEFGEP.h"

#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/Verificateurs.h"
#include "model/ecole/WinProfesseur.h"
#include "model/gep/OrdresZEF_MEFGEP.h"

#include <cstring>

THandlesTable<TNetMEFGEP> HandlesMEFGEP{};

TNetMEFGEP* MEFsGEPBaseCourante() {
    return TableDeSlot(HandlesMEFGEP, NumeroBaseCourante());
}

TNetMEFGEP* TableMEFGEP(INetBaseTables& base) {
    return dynamic_cast<TNetMEFGEP*>(base.TableXi(QStringLiteral("MEFGEP")));
}

namespace {

bool Prete(const TNetMEFGEP* t) {
    return t != nullptr && t->Handle() != nullptr;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionMEFGEP() {
    static const auto description = [] {
        TDeclarationTable<TArticleMEFGEP> t(QStringLiteral("MEFGEP"), QStringLiteral("TNetMEFGEP"));
        t.Champ(QStringLiteral("Matricule"), &TArticleMEFGEP::Matricule)
            .Champ(QStringLiteral("Code"), &TArticleMEFGEP::Code)
            .Champ(QStringLiteral("Code2"), &TArticleMEFGEP::Code2)
            .Champ(QStringLiteral("Libelle"), &TArticleMEFGEP::Libelle)
            .Champ(QStringLiteral("LibelleLong"), &TArticleMEFGEP::LibelleLong)
            .Champ(QStringLiteral("Effectif"), &TArticleMEFGEP::Effectif)
            .Champ(QStringLiteral("CodeMEFStat4"), &TArticleMEFGEP::CodeMEFStat4);
        // Index 2: the pair of codes identifies a MEF.
        t.Index(true, {t.Cle(&TArticleMEFGEP::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte<6>)),
                       t.Cle(&TArticleMEFGEP::Code2, ComparerChainesCourtes, sizeof(TypeChaineCourte<5>))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetMEFGEPAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 92)
            .Champ(&TArticleMEFGEP::Ident, 0)
            .ChaineAnsi(&TArticleMEFGEP::Matricule, 4, 11)
            .ChaineAnsi(&TArticleMEFGEP::Code, 16, 6)
            .ChaineAnsi(&TArticleMEFGEP::Code2, 23, 5)
            .ChaineAnsi(&TArticleMEFGEP::Libelle, 29, 6)
            .ChaineAnsi(&TArticleMEFGEP::LibelleLong, 36, 40)
            .Champ(&TArticleMEFGEP::Effectif, 80)
            .ChaineAnsi(&TArticleMEFGEP::CodeMEFStat4, 84, 4);
        t.Verificateur<TVerificateurMEFStat4GEPDeMEFGEP>();
        return t.Construire();
    }();
    return description;
}

TNetMEFGEP::TNetMEFGEP(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionMEFGEP()), inscription_(HandlesMEFGEP, this, slot) {}

TNetMEFGEP::~TNetMEFGEP() = default;

std::unique_ptr<TNetMEFGEP> TNetMEFGEP::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                   int slot) {
    return PreparerTable(std::make_unique<TNetMEFGEP>(base, slot), version);
}

void TNetMEFGEP::InitialiserArticleMEFGEP(TArticleMEFGEP& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetMEFGEP::ExisteMEFGEP(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetMEFGEP::IdentDeMEFGEP(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetMEFGEP::NumeroDeMEFGEPParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetMEFGEP::ChercherMEFGEPParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetMEFGEP::ChercherMEFGEP(const TypeChaineCourte<6>& code, const TypeChaineCourte<5>& code2) {
    Courant().Code = code;
    Courant().Code2 = code2;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetMEFGEP::PourChaqueMEFGEPDeCodeMEFStat4(const TypeChaineCourte<4>& code,
                                                const std::function<bool()>& action) {
    if (Handle() == nullptr) return false;
    return Handle()->XiPourChaque(
        0, action, [this, &code] { return Courant().CodeMEFStat4 == code; }, true);
}

int TNetMEFGEP::MEFsGEPDeCodeMEFStat4(std::vector<std::uint32_t>& numeros, const QString& code) {
    numeros.clear();
    PourChaqueMEFGEPDeCodeMEFStat4(TypeChaineCourte<4>(code), [&] {
        numeros.push_back(Handle()->XiNumeroCourant());
        return false;
    });
    return int(numeros.size());
}

QString TNetMEFGEP::DumpMEFGEPCourant(TChampsDumpMEFGEP champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("MEFGEP"), indentation);
    const TArticleMEFGEP a = Courant();
    if ((champs & 0x1FFu) != 0) {
        const auto champ = [&](int i) { return (champs & (1u << i)) != 0; };
        s += QStringLiteral(" :");
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champ(2)) s += QStringLiteral(" Matricule = '%1';").arg(a.Matricule.VersChaine());
        if (champ(3)) s += QStringLiteral(" Code = '%1';").arg(a.Code.VersChaine());
        if (champ(4)) s += QStringLiteral(" Code2 = '%1';").arg(a.Code2.VersChaine());
        if (champ(5)) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
        if (champ(6)) s += QStringLiteral(" LibelleLong = '%1';").arg(a.LibelleLong.VersChaine());
        if (champ(7)) s += QStringLiteral(" Effectif = %1;").arg(a.Effectif);
        if (champ(8)) s += QStringLiteral(" CodeMEFStat4 = '%1';").arg(a.CodeMEFStat4.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetMEFGEP::DumpMEFGEP(std::uint32_t numero, TChampsDumpMEFGEP champs, const QString& suffixe,
                               int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("MEFGEP"), suffixe, indentation,
                               [&] { return DumpMEFGEPCourant(champs, suffixe, indentation); });
}

IResultat TNetMEFGEP::SupprimerMEFGEPInvalide() {
    const QString dump = DumpMEFGEPCourant(1, {}, 0);
    return RapportSuppressionInvalide(dump,
                                      [&] { return OrdresMEFGEP(*this).Supprimer(ModeFaire)->Executer(); });
}

// ---- Lookups of the current base slot ----

bool MEFGEPExiste(std::uint32_t Numero) {
    const TNetMEFGEP* t = MEFsGEPBaseCourante();
    return Prete(t) && t->ExisteMEFGEP(Numero);
}

std::uint32_t IdentDeMEFGEP(std::uint32_t Numero) {
    const TNetMEFGEP* t = MEFsGEPBaseCourante();
    return Prete(t) ? t->IdentDeMEFGEP(Numero) : 0;
}

std::uint32_t NumeroDeMEFGEPParIdent(std::uint32_t Ident) {
    const TNetMEFGEP* t = MEFsGEPBaseCourante();
    return Prete(t) ? t->NumeroDeMEFGEPParIdent(Ident) : 0;
}

TRechercheMEFStat4GEP& RechercheMEFStat4GEP() {
    static TRechercheMEFStat4GEP recherche;
    return recherche;
}

bool MEFStat4GEPConnu(INetBaseTables& base, const QString& code) {
    const TRechercheMEFStat4GEP& recherche = RechercheMEFStat4GEP();
    return !recherche || recherche(base, code);
}

// ---- Verifier ----

IResultat TVerificateurMEFStat4GEPDeMEFGEP::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetMEFGEP&>(*Table());
    const QString code = t.Courant().CodeMEFStat4.VersChaine();
    if (code.isEmpty() || MEFStat4GEPConnu(t.Base(), code)) return {};
    return std::make_shared<TErreur>(QStringLiteral("CodeMEFStat4 incorrect pour le MEFGEP ") +
                                     t.DumpMEFGEPCourant(1, {}, 0));
}

IResultat TVerificateurMEFStat4GEPDeMEFGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetMEFGEP&>(*Table());
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.SupprimerMEFGEPInvalide();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = t.DumpMEFGEPCourant(1, {}, 0);
    const QString texte = QStringLiteral("Correction CodeMEFStat4 pour le MEFGEP ");
    const IResultat r = OrdresMEFGEP(t)
                            .Modifier(&TArticleMEFGEP::CodeMEFStat4,
                                      TypeChaineCourte<4>(TNetMEFGEP::CodeMEFStat4ParDefaut()), ModeFaire)
                            ->Executer();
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

// ---- Services ----

void EnregistrerServicesMEFGEP() {
    // Merged by their pair of codes; a MEFSTAT4 code the destination lacks is cleared, except in a merge
    // of kind 3, where the MEF is refused (and reported).
    DefinirReglesFusion(
        QStringLiteral("MEFGEP"),
        TDeclarationReglesFusion()
            .FusionnerArticle([](TNetXi& d, const void* article, TNetParametresFusion& P) -> IResultat {
                TArticleMEFGEP a;
                std::memcpy(static_cast<void*>(&a), article, sizeof a);
                const QString code = a.CodeMEFStat4.VersChaine();
                if (!code.isEmpty() && !MEFStat4GEPConnu(d.Base(), code)) {
                    if (P.Genre == 3)
                        return std::make_shared<TErreur>(
                            QStringLiteral("MEFGEP %1 %2 non fusionné : code MEFSTAT4 %3 inconnu")
                                .arg(a.Code.VersChaine(), a.Code2.VersChaine(), code));
                    a.CodeMEFStat4 = TypeChaineCourte<4>(TNetMEFGEP::CodeMEFStat4ParDefaut());
                }
                return FusionnerArticleDeclare(static_cast<TNetXiZEF&>(d), &a, P, 2, {});
            })
            .Construire());
    EnregistrerServicesTableReference(
        {QStringLiteral("MEFGEP"), [](INetBaseTables&) -> std::uint32_t { return NumeroDeMEFGEPParDefaut(); },
         [](INetBaseTables& b, std::uint32_t n) {
             TNetMEFGEP* t = TableMEFGEP(b);
             TArticleMEFGEP a;
             return Prete(t) && t->LireArticle(n, a) ? a.LibelleLong.VersChaine() : QString();
         },
         [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
             TNetMEFGEP* t = TableMEFGEP(b);
             return Prete(t) ? t->DumpMEFGEP(n, 1u << 6, {}, indentation) : QString();
         }});
}
