#include "model/previsionnel/WinMEF.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/Verificateurs.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/previsionnel/OrdresZEF_MEF.h"

#include <cstring>

THandlesTable<TNetMEF> HandlesMEF{};

TNetMEF* MEFsBaseCourante() {
    return TableDeSlot(HandlesMEF, NumeroBaseCourante());
}

TNetMEF* TableMEF(INetBaseTables& base) {
    return dynamic_cast<TNetMEF*>(base.TableXi(QStringLiteral("MEF")));
}

namespace {

bool Prete(const TNetMEF* t) {
    return t != nullptr && t->Handle() != nullptr;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionMEF() {
    static const auto description = [] {
        TDeclarationTable<TArticleMEF> t(QStringLiteral("MEF"), QStringLiteral("TNetMEF"));
        t.Champ(QStringLiteral("Matricule"), &TArticleMEF::Matricule)
            .Champ(QStringLiteral("Code"), &TArticleMEF::Code)
            .Champ(QStringLiteral("Code2"), &TArticleMEF::Code2)
            .Champ(QStringLiteral("Libelle"), &TArticleMEF::Libelle)
            .Champ(QStringLiteral("LibelleLong"), &TArticleMEF::LibelleLong)
            .Reference(QStringLiteral("Niveau"), &TArticleMEF::Niveau, QStringLiteral("NIVEAU"))
            .Reference(QStringLiteral("MEFGEP"), &TArticleMEF::MEFGEP, QStringLiteral("MEFGEP"))
            .Champ(QStringLiteral("EffectifParClasse"), &TArticleMEF::EffectifParClasse)
            .Champ(QStringLiteral("EffectifMEF"), &TArticleMEF::EffectifMEF)
            .Champ(QStringLiteral("CreationManuelle"), &TArticleMEF::CreationManuelle);
        const auto code = t.Cle(&TArticleMEF::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte<6>));
        // Index 2: the pair of codes identifies a MEF.
        t.Index(true,
                {code, t.Cle(&TArticleMEF::Code2, ComparerChainesCourtes, sizeof(TypeChaineCourte<5>))});
        t.Index(false, {t.Cle(&TArticleMEF::MEFGEP)});
        t.Index(false,
                {t.Cle(&TArticleMEF::LibelleLong, ComparerChainesCourtes, sizeof(TypeChaineCourte<40>))});
        t.Index(false, {t.Cle(&TArticleMEF::Niveau), code});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetMEFAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 100)
            .Champ(&TArticleMEF::Ident, 0)
            .ChaineAnsi(&TArticleMEF::Matricule, 4, 11)
            .ChaineAnsi(&TArticleMEF::Code, 16, 6)
            .ChaineAnsi(&TArticleMEF::Code2, 23, 5)
            .ChaineAnsi(&TArticleMEF::Libelle, 29, 6)
            .ChaineAnsi(&TArticleMEF::LibelleLong, 36, 40)
            .Champ(&TArticleMEF::Niveau, 80)
            .Champ(&TArticleMEF::MEFGEP, 84)
            .Champ(&TArticleMEF::EffectifParClasse, 88)
            .Champ(&TArticleMEF::EffectifMEF, 92)
            .Champ(&TArticleMEF::CreationManuelle, 96);
        t.Verificateur<TVerificateurNiveauDuMEF>().Verificateur<TVerificateurMEFGEPDuMEF>();
        return t.Construire();
    }();
    return description;
}

TNetMEF::TNetMEF(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionMEF()), inscription_(HandlesMEF, this, slot) {}

TNetMEF::~TNetMEF() = default;

std::unique_ptr<TNetMEF> TNetMEF::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetMEF>(base, slot), version);
}

void TNetMEF::InitialiserMEF(TArticleMEF& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    // The preference of the table's own base slot; a base outside the slots takes the current one's.
    int slot = Base().NumeroSlot();
    if (slot < 0) slot = NumeroBaseCourante();
    if (slot >= 0 && slot < NombreSlotsInfosBase)
        article.EffectifParClasse = InfosBaseDeSlot(slot).EffectifParClasseDefaut;
}

bool TNetMEF::MEFExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetMEF::ChercherMEFParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetMEF::ChercherMEFParCodes(const TypeChaineCourte<6>& code, const TypeChaineCourte<5>& code2) {
    Courant().Code = code;
    Courant().Code2 = code2;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetMEF::ChercherMEFParLibelleLong(const TypeChaineCourte<40>& libelleLong) {
    Courant().LibelleLong = libelleLong;
    Handle()->XiChercher(4);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetMEF::IdentDeMEF(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetMEF::NumeroMEFDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetMEF::NiveauDeMEF(std::uint32_t numero) const {
    TArticleMEF a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Niveau : 0;
}

std::uint32_t TNetMEF::EffectifMEFDe(std::uint32_t numero) const {
    TArticleMEF a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.EffectifMEF : 0;
}

QString TNetMEF::TexteEffectifMEFDe(std::uint32_t numero) const {
    return QString::number(EffectifMEFDe(numero));
}

QString TNetMEF::CodeDeMEF(std::uint32_t numero) const {
    TArticleMEF a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Code.VersChaine() : QString();
}

QString TNetMEF::LibelleLongDeMEF(std::uint32_t numero) const {
    TArticleMEF a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.LibelleLong.VersChaine() : QString();
}

QString TNetMEF::LibelleNiveauMEFCourant() {
    const auto& f = ServicesTablesRessources().LibelleReference;
    return f && Courant().Niveau != 0 ? f(Base(), QStringLiteral("NIVEAU"), Courant().Niveau) : QString();
}

QString TNetMEF::TexteEffectifParClasseMEFCourant() {
    const std::uint32_t e = Courant().EffectifParClasse;
    return e == 0 ? QStringLiteral("-") : QString::number(e);
}

QString TNetMEF::TexteCreationManuelleMEFCourant() {
    return TexteBooleenTraduit(Courant().CreationManuelle);
}

bool TNetMEF::PourChaqueMEF(int numIndex, const TAction& action) {
    return Handle() != nullptr && Handle()->XiPourChaque(numIndex, action, {}, true);
}

bool TNetMEF::PourChaqueMEFDeNiveau(std::uint32_t niveau, const TAction& action) {
    if (Handle() == nullptr) return false;
    // The numbers are gathered before the first action: the action may delete the visited MEF.
    return Handle()->XiPourChaque(
        5, action, [this, niveau] { return Courant().Niveau == niveau; }, true);
}

bool TNetMEF::PourChaqueMEFDeMEFGEP(std::uint32_t mefGEP, const TAction& action) {
    if (Handle() == nullptr) return false;
    return Handle()->XiPourChaque(
        3, action, [this, mefGEP] { return Courant().MEFGEP == mefGEP; }, true);
}

std::vector<std::uint32_t> TNetMEF::ListerMEFsDeNiveau(std::uint32_t niveau) {
    std::vector<std::uint32_t> numeros;
    PourChaqueMEFDeNiveau(niveau, [&] {
        numeros.push_back(Handle()->XiNumeroCourant());
        return false;
    });
    return numeros;
}

std::vector<std::uint32_t> TNetMEF::ListerMEFsDeMEFGEP(std::uint32_t mefGEP) {
    std::vector<std::uint32_t> numeros;
    PourChaqueMEFDeMEFGEP(mefGEP, [&] {
        numeros.push_back(Handle()->XiNumeroCourant());
        return false;
    });
    return numeros;
}

bool TNetMEF::ExisteMEFDuNiveauCourant(std::uint32_t niveau) {
    return PourChaqueMEFDeNiveau(niveau, [] { return true; });
}

QString TNetMEF::TexteTraceMEF(TChampsTraceMEF champs, const QString& suffixe, int indentation,
                               bool avecIdents, bool details) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("MEF"), indentation);
    const TArticleMEF a = Courant();
    const auto reference = [&](const QString& table, std::uint32_t numero) -> std::uint32_t {
        if (!avecIdents || numero == 0) return numero;
        TNetXi* t = Base().TableXi(table);
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(numero, ident) ? ident : 0;
    };
    if ((champs & 0x0FFFu) != 0) {
        const auto champ = [&](int i) { return (champs & (1u << i)) != 0; };
        s += QStringLiteral(" :");
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champ(2)) s += QStringLiteral(" Matricule = '%1';").arg(a.Matricule.VersChaine());
        if (champ(3)) s += QStringLiteral(" Code = '%1';").arg(a.Code.VersChaine());
        if (champ(4)) s += QStringLiteral(" Code2 = '%1';").arg(a.Code2.VersChaine());
        if (champ(5)) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
        if (champ(6)) s += QStringLiteral(" LibelleLong = '%1';").arg(a.LibelleLong.VersChaine());
        if (champ(7)) s += QStringLiteral(" Niveau = %1;").arg(reference(QStringLiteral("NIVEAU"), a.Niveau));
        if (champ(8)) s += QStringLiteral(" MEFGEP = %1;").arg(reference(QStringLiteral("MEFGEP"), a.MEFGEP));
        if (champ(9)) s += QStringLiteral(" EffectifParClasse = %1;").arg(a.EffectifParClasse);
        if (champ(10)) s += QStringLiteral(" EffectifMEF = %1;").arg(a.EffectifMEF);
        if (champ(11))
            s += QStringLiteral(" CreationManuelle = %1;").arg(TexteBooleenTraduit(a.CreationManuelle));
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (details) {
        const auto& dump = ServicesTablesRessources().DumpReference;
        if (dump) {
            s += QStringLiteral("\r\n") +
                 dump(Base(), QStringLiteral("NIVEAU"), a.Niveau, indentation + 1, avecIdents);
            s += QStringLiteral("\r\n") +
                 dump(Base(), QStringLiteral("MEFGEP"), a.MEFGEP, indentation + 1, avecIdents);
        }
    }
    return s;
}

QString TNetMEF::TexteTraceDeMEF(std::uint32_t numero, TChampsTraceMEF champs, const QString& suffixe,
                                 int indentation, bool avecIdents, bool details) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("MEF"), suffixe, indentation, [&] {
        return TexteTraceMEF(champs, suffixe, indentation, avecIdents, details);
    });
}

IResultat TNetMEF::SupprimerMEFInvalide() {
    const QString trace = TexteTraceMEF(1, {}, 0, false, false);
    return RapportSuppressionInvalide(trace,
                                      [&] { return OrdresMEF(*this).Supprimer(ModeFaire)->Executer(); });
}

// ---- Lookups of the current base slot ----

bool MEFExiste(std::uint32_t Numero) {
    const TNetMEF* t = MEFsBaseCourante();
    return Prete(t) && t->MEFExiste(Numero);
}

std::uint32_t IdentDeMEF(std::uint32_t Numero) {
    const TNetMEF* t = MEFsBaseCourante();
    return Prete(t) ? t->IdentDeMEF(Numero) : 0;
}

std::uint32_t NumeroDeMEFParIdent(std::uint32_t Ident) {
    const TNetMEF* t = MEFsBaseCourante();
    return Prete(t) ? t->NumeroMEFDIdent(Ident) : 0;
}

void LibelleDeMEF(std::uint32_t Numero, QString& S) {
    S = LibelleDeMEF(Numero);
}

QString LibelleDeMEF(std::uint32_t Numero) {
    const TNetMEF* t = MEFsBaseCourante();
    return Prete(t) ? t->LibelleLongDeMEF(Numero) : QString();
}

// ---- Verifiers ----

namespace {

TNetMEF& MEFs(TVerificationArticle& v) {
    return static_cast<TNetMEF&>(*v.Table());
}

QString TraceNumero(TNetMEF& t) {
    return t.TexteTraceMEF(1, {}, 0, false, false);
}

// The first repair runs the order on the current record; a later one deletes it.
IResultat Reparer(TNetMEF& t, TOptionsVerificationArticle& options,
                  const std::function<IResultat()>& reparation, const QString& texte) {
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.SupprimerMEFInvalide();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString trace = TraceNumero(t);
    const IResultat r = reparation();
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        // A refused repair is reported as such, never as a correction.
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(QStringLiteral("Correction impossible : ") + texte + trace);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(texte + trace);
}

} // namespace

IResultat TVerificateurNiveauDuMEF::VerifierArticle(TOptionsVerificationArticle&) {
    TNetMEF& t = MEFs(*this);
    const std::uint32_t n = t.Courant().Niveau;
    if (n == 0 || ArticleVivant(t.Base(), QStringLiteral("NIVEAU"), n)) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroNiveau incorrect pour le MEF ") + TraceNumero(t));
}

IResultat TVerificateurNiveauDuMEF::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetMEF& t = MEFs(*this);
    return Reparer(
        t, options,
        [&t] { return OrdresMEF(t).Modifier(&TArticleMEF::Niveau, std::uint32_t(0), ModeFaire)->Executer(); },
        QStringLiteral("Affectation niveau par défaut pour le MEF "));
}

IResultat TVerificateurMEFGEPDuMEF::VerifierArticle(TOptionsVerificationArticle&) {
    TNetMEF& t = MEFs(*this);
    const std::uint32_t n = t.Courant().MEFGEP;
    if (n == 0 || ArticleVivant(t.Base(), QStringLiteral("MEFGEP"), n)) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroMEFGEP incorrect pour le MEF ") + TraceNumero(t));
}

IResultat TVerificateurMEFGEPDuMEF::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetMEF& t = MEFs(*this);
    return Reparer(
        t, options,
        [&t] { return OrdresMEF(t).Modifier(&TArticleMEF::MEFGEP, std::uint32_t(0), ModeFaire)->Executer(); },
        QStringLiteral("Affectation MEFGEP par défaut pour le MEF "));
}

// ---- Services ----

void EnregistrerReglesDependantsMEF() {
    // The MEF naming a deleted national MEF get none.
    EnregistrerRegleDependants(
        QStringLiteral("MEFGEP"),
        RegleChampReference<TArticleMEF>(QStringLiteral("MEF"), &TArticleMEF::MEFGEP,
                                         [](TNetTableEntite<TArticleMEF>&) { return ReglesOrdresMEF(); }));
}

void EnregistrerServicesMEF() {
    EnregistrerReglesDependantsMEF();
    // Merged by their pair of codes; a national MEF missing from the destination is dropped from the MEF,
    // except in a merge of kind 3, where the MEF is refused (and reported).
    DefinirReglesFusion(QStringLiteral("MEF"),
                        TDeclarationReglesFusion()
                            .FusionnerArticle([](TNetXi& d, const void* article, TNetParametresFusion& P) {
                                std::vector<QString> facultatives;
                                if (P.Genre != 3) facultatives.push_back(QStringLiteral("MEFGEP"));
                                return FusionnerArticleDeclare(static_cast<TNetXiZEF&>(d), article, P, 2,
                                                               facultatives);
                            })
                            .Construire());
    EnregistrerServicesTableReference(
        {QStringLiteral("MEF"), [](INetBaseTables&) -> std::uint32_t { return NumeroDeMEFParDefaut(); },
         [](INetBaseTables& b, std::uint32_t n) {
             TNetMEF* t = TableMEF(b);
             return Prete(t) ? t->LibelleLongDeMEF(n) : QString();
         },
         [](INetBaseTables& b, std::uint32_t n, int indentation, bool idents) {
             TNetMEF* t = TableMEF(b);
             return Prete(t) ? t->TexteTraceDeMEF(n, 1u << 6, {}, indentation, idents, false) : QString();
         }});
}
