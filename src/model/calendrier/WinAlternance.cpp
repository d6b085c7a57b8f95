#include "model/calendrier/WinAlternance.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/TablesBase.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinProfesseur.h"

#include <algorithm>
#include <array>
#include <cstring>

THandlesTable<TNetAlternance> HandlesAlternance{};

namespace {

constexpr std::array<const char*, NombreAlternancesNommees> CodesCanoniquesAlternance = {
    "H", "Q", "Q1", "Q2", "T1", "T2", "T3", "T12", "T13", "T23", "S1", "S2"};

// Codes compare as the index does: identical text, else ignoring case.
bool CodesAlternanceEgaux(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString TexteCodeAlternance(const TypeChaineCourte3& code) {
    return code.Longueur <= 3 ? code.VersChaine() : QString();
}

bool MemesChampsAlternance(const TArticleAlternance& a, const TArticleAlternance& b) {
    return a.Ident == b.Ident && a.Code == b.Code && a.Numerateur == b.Numerateur &&
           a.ChoixFrequence == b.ChoixFrequence &&
           std::memcmp(&a.DomaineAlternance, &b.DomaineAlternance, 8) == 0;
}

} // namespace

QString CleAlternanceNommee(TypeAlternanceNommee role) {
    return QStringLiteral("WinAlternance") + CodeCanoniqueAlternanceNommee(role);
}

QString CodeCanoniqueAlternanceNommee(TypeAlternanceNommee role) {
    const auto i = std::size_t(role);
    return i < CodesCanoniquesAlternance.size() ? QString::fromLatin1(CodesCanoniquesAlternance[i])
                                                : QString();
}

QString CodeAlternanceNommee(TypeAlternanceNommee role) {
    const QString texte = Traduire(CleAlternanceNommee(role)).left(3);
    return texte.isEmpty() ? CodeCanoniqueAlternanceNommee(role) : texte;
}

std::optional<TypeAlternanceNommee> RoleDeCodeAlternance(const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    // The language's texts first: a translated code that happens to be another role's canonical code
    // stays the translated role.
    for (int i = 0; i < NombreAlternancesNommees; ++i) {
        const auto role = TypeAlternanceNommee(i);
        if (CodesAlternanceEgaux(code, CodeAlternanceNommee(role))) return role;
    }
    for (int i = 0; i < NombreAlternancesNommees; ++i) {
        const auto role = TypeAlternanceNommee(i);
        if (CodesAlternanceEgaux(code, CodeCanoniqueAlternanceNommee(role))) return role;
    }
    return std::nullopt;
}

bool EstAlternanceAnnuelle(TypeAlternanceNommee role) {
    return role == TypeAlternanceNommee::H || role == TypeAlternanceNommee::Q ||
           role == TypeAlternanceNommee::Q1 || role == TypeAlternanceNommee::Q2;
}

QString TexteChoixFrequence(std::uint8_t choix) {
    static const char* const cles[] = {"WinConstCoursPlaceFreqUnUn", "WinConstCoursPlaceFreqQz1",
                                       "WinConstCoursPlaceFreqQz2"};
    QStringList membres;
    for (int n = 0; n < 3; ++n)
        if (choix & (1u << n)) membres << Traduire(QString::fromLatin1(cles[n]));
    return u'[' + membres.join(QStringLiteral(", ")) + u']';
}

std::shared_ptr<const TDescriptionTable> DescriptionAlternance() {
    static const auto description = [] {
        TDeclarationTable<TArticleAlternance> t(QStringLiteral("ALTERNANCE"),
                                                QStringLiteral("TNetAlternance"));
        t.Champ(QStringLiteral("Code"), &TArticleAlternance::Code)
            .Champ(QStringLiteral("Numerateur"), &TArticleAlternance::Numerateur)
            .Champ(QStringLiteral("ChoixFrequence"), &TArticleAlternance::ChoixFrequence)
            .Champ(QStringLiteral("DomaineAlternance"), &TArticleAlternance::DomaineAlternance);
        const TCleIndex code =
            t.Cle(&TArticleAlternance::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte3));
        t.Index(true, {code});
        t.Index(true, {t.Cle(&TArticleAlternance::Numerateur, ComparerCardinal), code});
        t.Index(false, {t.Cle(&TArticleAlternance::DomaineAlternance, ComparerDomaines), code});
        t.Verificateur<TVerificateurNumerateurAlternance>()
            .Verificateur<TVerificateurDomaineAlternance>()
            .Verificateur<TVerificateurChoixFrequenceAlternance>();
        t.FormatCourant(TailleArticleFichierAlternance)
            .Champ(&TArticleAlternance::Ident, 0)
            .Chaine(&TArticleAlternance::Code, 4, 3)
            .Champ(&TArticleAlternance::Numerateur, 12)
            .Champ(&TArticleAlternance::ChoixFrequence, 16)
            .Champ(&TArticleAlternance::DomaineAlternance, 17);
        t.FormatAncien(QStringLiteral("TNetAlternanceAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierAlternanceAvant1500)
            .Champ(&TArticleAlternance::Ident, 0)
            .ChaineAnsi(&TArticleAlternance::Code, 4, 3)
            .Champ(&TArticleAlternance::Numerateur, 8)
            .Champ(&TArticleAlternance::ChoixFrequence, 12)
            .Semaines7(&TArticleAlternance::DomaineAlternance, 13);
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetAlternance::TNetAlternance(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionAlternance()), inscription_(HandlesAlternance, this, slot) {}

TNetAlternance::~TNetAlternance() = default;

std::unique_ptr<TNetAlternance> TNetAlternance::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot) {
    return PreparerTable(std::make_unique<TNetAlternance>(base, slot), version);
}

void TNetAlternance::InitialiserArticleAlternance(TArticleAlternance& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.ChoixFrequence = ChoixFrequenceHebdomadaire;
}

void TNetAlternance::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    // A refusal is left in the table's state; the load goes on.
    CreerAlternancesParDefaut(NombreSemainesAnneeDeBase(Base()));
}

IResultat TNetAlternance::CreerAlternancesParDefaut(std::uint32_t n) {
    if (Handle() == nullptr) return {};
    const auto creer = [&](const QString& code, std::uint32_t numerateur, std::uint8_t choix,
                           bool annee) -> IResultat {
        TArticleAlternance a{};
        InitialiserArticleAlternance(a);
        a.Code = code;
        a.Numerateur = numerateur;
        a.ChoixFrequence = choix;
        if (annee) a.DomaineAlternance = MasqueDomaine;
        std::uint32_t numero = 0;
        return CreerArticle(a, numero);
    };
    if (NumeroAlternanceVide() == 0)
        if (IResultat r = creer(QString(), 0, ChoixFrequenceHebdomadaire, false); EstEchec(r)) return r;
    const struct {
        TypeAlternanceNommee role;
        std::uint32_t numerateur;
        std::uint8_t choix;
    } defauts[] = {
        {TypeAlternanceNommee::H, n, ChoixFrequenceHebdomadaire},
        {TypeAlternanceNommee::Q, (n + 1) / 2, ChoixFrequenceSemainesAOuB},
        {TypeAlternanceNommee::Q1, (n + 1) / 2, ChoixFrequenceSemainesA},
        {TypeAlternanceNommee::Q2, (n + 1) / 2, ChoixFrequenceSemainesB},
    };
    for (const auto& d : defauts)
        if (NumeroAlternanceNommee(d.role) == 0)
            if (IResultat r = creer(CodeAlternanceNommee(d.role), d.numerateur, d.choix, true); EstEchec(r))
                return r;
    return {};
}

bool TNetAlternance::AlternanceExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetAlternance::NombreAlternances() const {
    return Handle() != nullptr ? Nombre() : 0;
}

bool TNetAlternance::ChercherAlternanceParCode(const TypeChaineCourte3& code) {
    if (Handle() == nullptr) return false;
    InitialiserArticleAlternance(Courant());
    Courant().Code = code;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetAlternance::ChercherAlternanceParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetAlternance::NumeroAlternanceParCode(const QString& code) {
    if (Handle() == nullptr || code.size() > 3) return 0;
    TArticleAlternance cle{};
    InitialiserArticleAlternance(cle);
    cle.Code = code;
    return Handle()->XiNumeroCle(2, &cle);
}

std::uint32_t TNetAlternance::NumeroAlternanceVide() {
    return NumeroAlternanceParCode(QString());
}

std::uint32_t TNetAlternance::NumeroAlternanceNommee(TypeAlternanceNommee role) {
    if (const std::uint32_t n = NumeroAlternanceParCode(CodeAlternanceNommee(role))) return n;
    // A base made in another language keeps the canonical code; a record that plays another role in
    // this language does not count.
    const std::uint32_t n = NumeroAlternanceParCode(CodeCanoniqueAlternanceNommee(role));
    return n != 0 && RoleDAlternance(n) == role ? n : 0;
}

std::optional<TypeAlternanceNommee> TNetAlternance::RoleDAlternance(std::uint32_t numero) const {
    TArticleAlternance a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) return std::nullopt;
    return RoleDeCodeAlternance(TexteCodeAlternance(a.Code));
}

std::uint32_t TNetAlternance::IdentDAlternance(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetAlternance::NumeroDAlternanceDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && ident != 0 && NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint8_t TNetAlternance::ChoixFrequenceDAlternance(std::uint32_t numero) const {
    TArticleAlternance a{};
    return Handle() != nullptr && LireArticle(numero, a) ? a.ChoixFrequence : 0;
}

QString TNetAlternance::CodeDAlternance(std::uint32_t numero) const {
    TArticleAlternance a{};
    return Handle() != nullptr && LireArticle(numero, a) ? TexteCodeAlternance(a.Code) : QString();
}

QString TNetAlternance::NumerateurDAlternanceEnTexte(std::uint32_t numero) const {
    TArticleAlternance a{};
    return Handle() != nullptr && LireArticle(numero, a) ? QString::number(a.Numerateur) : QString();
}

std::uint32_t TNetAlternance::NumerateurDAlternance(std::uint32_t numero) const {
    TArticleAlternance a{};
    return Handle() != nullptr && LireArticle(numero, a) ? a.Numerateur : 0;
}

TDomaine TNetAlternance::DomaineDAlternance(std::uint32_t numero) const {
    TArticleAlternance a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) return TDomaine{};
    return a.DomaineAlternance;
}

bool TNetAlternance::EstAlternanceParDefaut(std::uint32_t numero) {
    const std::optional<TypeAlternanceNommee> role = RoleDAlternance(numero);
    if (!role) return false;
    if (EstAlternanceAnnuelle(*role)) return true;
    auto* calendriers = dynamic_cast<TNetCalendrier*>(Base().TableXi(QStringLiteral("CALENDRIER")));
    if (calendriers == nullptr) return false;
    switch (*role) {
    case TypeAlternanceNommee::T1:
    case TypeAlternanceNommee::T2:
    case TypeAlternanceNommee::T3:
    case TypeAlternanceNommee::T12:
    case TypeAlternanceNommee::T13:
    case TypeAlternanceNommee::T23:
        return calendriers->ChercherCalendrierTrimestriel();
    case TypeAlternanceNommee::S1:
    case TypeAlternanceNommee::S2:
        return calendriers->ChercherCalendrierSemestriel();
    default:
        return false;
    }
}

QString TNetAlternance::TracerAlternance(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                                         int largeur) {
    TArticleAlternance a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) {
        QString s =
            QString(std::max(largeur, 0), u' ') + QStringLiteral("Alternance N°%1 inconnu").arg(numero);
        if (!suffixe.isEmpty()) s += u' ' + suffixe;
        return s;
    }
    QString s = QStringLiteral("Alternance").rightJustified(largeur, u' ');
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(numero);
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Code = '%1';").arg(TexteCodeAlternance(a.Code));
        if (champs & 8u) s += QStringLiteral(" Numerateur = %1;").arg(a.Numerateur);
        if (champs & 16u)
            s += QStringLiteral(" ChoixFrequence = %1;").arg(TexteChoixFrequence(a.ChoixFrequence));
        if (champs & 32u)
            s += QStringLiteral(" DomaineAlternance = %1;").arg(TDomaine::EnTexte(a.DomaineAlternance));
    }
    if (!suffixe.isEmpty()) s += u' ' + suffixe;
    return s;
}

// ---- Checkers ----

IResultat TVerificateurAlternance::VerifierArticle(TOptionsVerificationArticle&) {
    TNetAlternance& t = Alternances();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const TArticleAlternance a = t.Courant();
    const TArticleAlternance attendu = Attendu(t, numero, a);
    if (MemesChampsAlternance(attendu, a)) return {};
    return std::make_shared<TErreur>(TexteErreur() + t.TracerAlternance(numero, 1, {}, 0));
}

IResultat TVerificateurAlternance::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetAlternance& t = Alternances();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const TArticleAlternance attendu = Attendu(t, numero, t.Courant());
    const QString trace = t.TracerAlternance(numero, 1, {}, 0);
    IResultat r;
    {
        XiGardeCourant garde(*t.Handle());
        r = t.ModifierArticle(numero, attendu);
    }
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        options.Continuer = false;
        auto e =
            std::make_shared<TErreur>(QStringLiteral("Modification impossible pour l'Alternance ") + trace);
        e->AjouterResultat(r);
        return e;
    }
    ++options.NombreCorrections;
    return std::make_shared<TErreur>(TexteCorrection() + trace);
}

TArticleAlternance TVerificateurNumerateurAlternance::Attendu(TNetAlternance& t, std::uint32_t,
                                                              const TArticleAlternance& a) const {
    TArticleAlternance r = a;
    r.Numerateur = std::min(a.Numerateur, NombreSemainesAnneeDeBase(t.Base()));
    return r;
}
QString TVerificateurNumerateurAlternance::TexteErreur() const {
    return QStringLiteral("Numérateur incorrect pour l'alternance ");
}
QString TVerificateurNumerateurAlternance::TexteCorrection() const {
    return QStringLiteral("Mise nombreSemaines pour l'alternance ");
}

TArticleAlternance TVerificateurDomaineAlternance::Attendu(TNetAlternance& t, std::uint32_t numero,
                                                           const TArticleAlternance& a) const {
    TArticleAlternance r = a;
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(t.Base());
    const TDomaine attendu = relations != nullptr && relations->Handle() != nullptr
                                 ? relations->DomaineAttenduAlternance(numero)
                                 : (TexteCodeAlternance(a.Code).isEmpty() ? TDomaine{} : a.DomaineAlternance);
    // Compared on weeks 1..52 only.
    if (!TDomaine::Egaux(a.DomaineAlternance, attendu)) r.DomaineAlternance = attendu;
    return r;
}
QString TVerificateurDomaineAlternance::TexteErreur() const {
    return QStringLiteral("Domaine incorrect pour le Alternance ");
}
QString TVerificateurDomaineAlternance::TexteCorrection() const {
    return QStringLiteral("Correction DomaineAlternance pour l'alternance ");
}

TArticleAlternance TVerificateurChoixFrequenceAlternance::Attendu(TNetAlternance& t, std::uint32_t numero,
                                                                  const TArticleAlternance& a) const {
    TArticleAlternance r = a;
    r.ChoixFrequence = ChoixFrequenceHebdomadaire;
    const std::optional<TypeAlternanceNommee> role = RoleDeCodeAlternance(TexteCodeAlternance(a.Code));
    if (!role || (*role != TypeAlternanceNommee::Q && *role != TypeAlternanceNommee::Q1 &&
                  *role != TypeAlternanceNommee::Q2))
        return r;
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(t.Base());
    TNetPeriode* periodes = TablePeriode(t.Base());
    const bool lie = relations != nullptr && periodes != nullptr &&
                     relations->ExisteRelation(numero, periodes->NumeroPeriodeAnneeComplete(), 0);
    if (lie)
        r.ChoixFrequence = *role == TypeAlternanceNommee::Q    ? ChoixFrequenceSemainesAOuB
                           : *role == TypeAlternanceNommee::Q1 ? ChoixFrequenceSemainesA
                                                               : ChoixFrequenceSemainesB;
    return r;
}
QString TVerificateurChoixFrequenceAlternance::TexteErreur() const {
    return QStringLiteral("Frequence incorrecte pour l'alternance ");
}
QString TVerificateurChoixFrequenceAlternance::TexteCorrection() const {
    return QStringLiteral("Correction YYY pour le Alternance ");
}

// ---- Current base slot ----

TNetAlternance* AlternancesBaseCourante() {
    return TableDeSlot(HandlesAlternance, NumeroBaseCourante());
}

TNetAlternance* TableAlternance(INetBaseTables& base) {
    return dynamic_cast<TNetAlternance*>(base.TableXi(QStringLiteral("ALTERNANCE")));
}

std::uint32_t NombreSemainesAnneeDeBase(INetBaseTables& base) {
    const int slot = base.NumeroSlot();
    if (slot < 0 || slot >= NombreSlotsInfosBase) return 52;
    const std::uint32_t n = InfosBaseDeSlot(slot).NombreSemaines;
    return n != 0 ? n : 52;
}

void EnregistrerTableAlternance() {
    EnregistrerCreationTable(
        QStringLiteral("ALTERNANCE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetAlternance::CreerTable(t, v, slot));
        });
    EnregistrerServicesTableReference({QStringLiteral("ALTERNANCE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetAlternance* t = TableAlternance(b);
                                           return t != nullptr ? t->NumeroAlternanceVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetAlternance* t = TableAlternance(b);
                                           return t != nullptr ? t->CodeDAlternance(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int largeur, bool) {
                                           TNetAlternance* t = TableAlternance(b);
                                           return t != nullptr ? t->TracerAlternance(n, 4, {}, largeur)
                                                               : QString();
                                       }});
}
