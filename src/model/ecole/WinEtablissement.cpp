#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"

#include "core/BinaryFormatter.h"
#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "core/Textes.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinGenreEtablissement.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <cstring>

THandlesTable<TNetEtablissement> HandlesEtablissement{};
std::function<void()> TNetEtablissement::RafraichissementApresChargement;

namespace {

// A short string's text; a damaged length gives ''.
template <int N> QString Texte(const TypeChaineCourte<N>& s) {
    return s.Longueur <= N ? s.VersChaine() : QString();
}

// The fields every layout before 14.0.99.0 shares, up to the GEP date (offset 719).
void ChampsAvant1101(TDeclarationFormat<TArticleEtablissement>& f) {
    f.Champ(&TArticleEtablissement::Ident, 0)
        .ChaineAnsi(&TArticleEtablissement::Nom, 4, 255)
        .Champ(&TArticleEtablissement::RangEtablissement, 260)
        .ChaineAnsi(&TArticleEtablissement::Adresse, 264, 255)
        .Champ(&TArticleEtablissement::GenreEtablissement, 520)
        .ChaineAnsi(&TArticleEtablissement::NumeroRNE, 524, 8)
        .ChaineAnsi(&TArticleEtablissement::CP, 533, 5)
        .ChaineAnsi(&TArticleEtablissement::Ville, 539, 30)
        .ChaineAnsi(&TArticleEtablissement::Academie, 570, 30)
        .ChaineAnsi(&TArticleEtablissement::Departement, 601, 40)
        .ChaineAnsi(&TArticleEtablissement::TelSecretariat, 642, 20)
        .ChaineAnsi(&TArticleEtablissement::TelScolarite, 663, 20)
        .ChaineAnsi(&TArticleEtablissement::Fax, 684, 20)
        .Champ(&TArticleEtablissement::DateFichiersGEP, 712);
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionEtablissement() {
    static const auto d = [] {
        TDeclarationTable<TArticleEtablissement> t(QStringLiteral("ETABLISSEMENT"),
                                                   QStringLiteral("TNetEtablissement"));
        t.Champ(QStringLiteral("Nom"), &TArticleEtablissement::Nom)
            .Champ(QStringLiteral("RangEtablissement"), &TArticleEtablissement::RangEtablissement)
            .Champ(QStringLiteral("Adresse"), &TArticleEtablissement::Adresse)
            .Reference(QStringLiteral("GenreEtablissement"), &TArticleEtablissement::GenreEtablissement,
                       QStringLiteral("GENREETABLISSEMENT"))
            .Champ(QStringLiteral("NumeroRNE"), &TArticleEtablissement::NumeroRNE)
            .Champ(QStringLiteral("CP"), &TArticleEtablissement::CP)
            .Champ(QStringLiteral("Ville"), &TArticleEtablissement::Ville)
            .Champ(QStringLiteral("Academie"), &TArticleEtablissement::Academie)
            .Champ(QStringLiteral("Departement"), &TArticleEtablissement::Departement)
            .Champ(QStringLiteral("TelSecretariat"), &TArticleEtablissement::TelSecretariat)
            .Champ(QStringLiteral("TelScolarite"), &TArticleEtablissement::TelScolarite)
            .Champ(QStringLiteral("Fax"), &TArticleEtablissement::Fax)
            .Date(QStringLiteral("DateFichiersGEP"), &TArticleEtablissement::DateFichiersGEP)
            .Champ(QStringLiteral("NumeroRNESTS"), &TArticleEtablissement::NumeroRNESTS)
            .Champ(QStringLiteral("AnneeScolaireSTS"), &TArticleEtablissement::AnneeScolaireSTS)
            .Champ(QStringLiteral("Statut"), &TArticleEtablissement::Statut)
            .Champ(QStringLiteral("Sensible"), &TArticleEtablissement::Sensible)
            .Champ(QStringLiteral("OrigineConstruction"), &TArticleEtablissement::OrigineConstruction)
            .Champ(QStringLiteral("CheminExportTaliSen"), &TArticleEtablissement::CheminExportTaliSen);
        // Index 2: the rank, shared by several records; index 3: the national number, letter case
        // ignored, unique.
        t.Index(false, {t.Cle(&TArticleEtablissement::RangEtablissement)});
        t.Index(true, {t.Cle(&TArticleEtablissement::NumeroRNE, ComparerChainesCourtes,
                             sizeof(TypeChaineCourte8))});
        t.Verificateur<TVerificateurGenreEtablissementDeEtablissement>();

        // Strings go through the string form so that a damaged length is repaired on reading.
        t.FormatCourant(TailleFichierEtablissement)
            .Champ(&TArticleEtablissement::Ident, 0)
            .Chaine(&TArticleEtablissement::Nom, 4, 255)
            .Champ(&TArticleEtablissement::RangEtablissement, 516)
            .Chaine(&TArticleEtablissement::Adresse, 520, 255)
            .Champ(&TArticleEtablissement::GenreEtablissement, 1032)
            .Chaine(&TArticleEtablissement::NumeroRNE, 1036, 8)
            .Chaine(&TArticleEtablissement::CP, 1054, 5)
            .Chaine(&TArticleEtablissement::Ville, 1066, 30)
            .Chaine(&TArticleEtablissement::Academie, 1128, 30)
            .Chaine(&TArticleEtablissement::Departement, 1190, 40)
            .Chaine(&TArticleEtablissement::TelSecretariat, 1272, 20)
            .Chaine(&TArticleEtablissement::TelScolarite, 1314, 20)
            .Chaine(&TArticleEtablissement::Fax, 1356, 20)
            .Champ(&TArticleEtablissement::DateFichiersGEP, 1398)
            .Chaine(&TArticleEtablissement::NumeroRNESTS, 1406, 8)
            .Champ(&TArticleEtablissement::AnneeScolaireSTS, 1424)
            .Champ(&TArticleEtablissement::Statut, 1428)
            .Entier(&TArticleEtablissement::Sensible, 1429, 1, false)
            .Champ(&TArticleEtablissement::OrigineConstruction, 1430)
            .Chaine(&TArticleEtablissement::CheminExportTaliSen, 1431, 255);

        auto avant1101 = t.FormatAncien(QStringLiteral("TNetEtablissementAvant1101"),
                                        VersionInferieureA(11, 0, 1, 0, 4), 720);
        ChampsAvant1101(avant1101);
        // Bases of then knew their origin only from the presence of GEP files.
        avant1101.RegleLecture([](TNetXi&, const unsigned char*, unsigned char* memoire, int, IResultat&) {
            TArticleEtablissement& a = *reinterpret_cast<TArticleEtablissement*>(memoire);
            a.OrigineConstruction = a.DateFichiersGEP != 0 ? 1 : 0;
        });

        auto avant1200 = t.FormatAncien(QStringLiteral("TNetEtablissementAvant1200"),
                                        VersionInferieureA(12, 0, 0, 0, 4), 728);
        ChampsAvant1101(avant1200);
        avant1200.Champ(&TArticleEtablissement::Statut, 720)
            .Entier(&TArticleEtablissement::Sensible, 721, 1, false)
            .Champ(&TArticleEtablissement::OrigineConstruction, 722);

        auto avant1207 = t.FormatAncien(QStringLiteral("TNetEtablissementAvant1207"),
                                        VersionInferieureA(12, 0, 7, 0, 4), 984);
        ChampsAvant1101(avant1207);
        avant1207.Champ(&TArticleEtablissement::Statut, 720)
            .Entier(&TArticleEtablissement::Sensible, 721, 1, false)
            .Champ(&TArticleEtablissement::OrigineConstruction, 722)
            .ChaineAnsi(&TArticleEtablissement::CheminExportTaliSen, 723, 255);

        auto avant1500 = t.FormatAncien(QStringLiteral("TNetEtablissementAvant1500"),
                                        VersionInferieureA(14, 0, 99, 0, 4), 1000);
        ChampsAvant1101(avant1500);
        avant1500.ChaineAnsi(&TArticleEtablissement::NumeroRNESTS, 720, 8)
            .Champ(&TArticleEtablissement::AnneeScolaireSTS, 732)
            .Champ(&TArticleEtablissement::Statut, 736)
            .Entier(&TArticleEtablissement::Sensible, 737, 1, false)
            .Champ(&TArticleEtablissement::OrigineConstruction, 738)
            .ChaineAnsi(&TArticleEtablissement::CheminExportTaliSen, 739, 255);
        return t.Construire();
    }();
    return d;
}

QString TexteStatutEtablissement(std::uint8_t statut) {
    switch (statut) {
    case 0:
        return QStringLiteral("PUBLIC");
    case 1:
        return QStringLiteral("PRIVE");
    default:
        return QStringLiteral("statut inconnu");
    }
}

QString TexteSensibleEtablissement(bool sensible) {
    return Traduire(sensible ? QStringLiteral("WinConst/Vrai") : QStringLiteral("WinConst/Faux"));
}

void TexteOrigineConstruction(std::uint8_t origine, QString& texte) {
    switch (origine) {
    case 0:
        texte = QStringLiteral("Nouvelle base");
        break;
    case 1:
        texte = QStringLiteral("GEP");
        break;
    case 2:
        texte = QStringLiteral("STSWEB");
        break;
    case 3:
        texte = QStringLiteral("Autre");
        break;
    default:
        break;
    }
}

QString DateHeureEnTexte(const QString& format, double date) {
    const QDateTime dt = JoursVersDateTime(date);
    const QLocale fr(QLocale::French, QLocale::France);
    QString r;
    const qsizetype n = format.size();
    qsizetype i = 0;
    const auto suite = [&](QChar c) {
        qsizetype k = 0;
        while (i + k < n && format.at(i + k).toLower() == c)
            ++k;
        return k;
    };
    bool apresHeure = false; // "m" right after an hour is the minute
    while (i < n) {
        const QChar c = format.at(i).toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype fin = format.indexOf(format.at(i), i + 1);
            const qsizetype f = fin < 0 ? n : fin;
            r += format.mid(i + 1, f - i - 1);
            i = f + 1;
            continue;
        }
        const qsizetype k = c.isLetter() ? suite(c) : 1;
        if (c == u'd') {
            if (k == 1)
                r += QString::number(dt.date().day());
            else if (k == 2)
                r += QStringLiteral("%1").arg(dt.date().day(), 2, 10, QChar(u'0'));
            else if (k == 3)
                r += fr.dayName(dt.date().dayOfWeek(), QLocale::ShortFormat);
            else
                r += fr.dayName(dt.date().dayOfWeek(), QLocale::LongFormat);
        } else if (c == u'm' && !apresHeure) {
            if (k == 1)
                r += QString::number(dt.date().month());
            else if (k == 2)
                r += QStringLiteral("%1").arg(dt.date().month(), 2, 10, QChar(u'0'));
            else if (k == 3)
                r += fr.monthName(dt.date().month(), QLocale::ShortFormat);
            else
                r += fr.monthName(dt.date().month(), QLocale::LongFormat);
        } else if (c == u'y') {
            if (k <= 2)
                r += QStringLiteral("%1").arg(dt.date().year() % 100, 2, 10, QChar(u'0'));
            else
                r += QString::number(dt.date().year());
        } else if (c == u'h') {
            r += k == 1 ? QString::number(dt.time().hour())
                        : QStringLiteral("%1").arg(dt.time().hour(), 2, 10, QChar(u'0'));
        } else if (c == u'n' || (c == u'm' && apresHeure)) {
            r += k == 1 ? QString::number(dt.time().minute())
                        : QStringLiteral("%1").arg(dt.time().minute(), 2, 10, QChar(u'0'));
        } else if (c == u's') {
            r += k == 1 ? QString::number(dt.time().second())
                        : QStringLiteral("%1").arg(dt.time().second(), 2, 10, QChar(u'0'));
        } else {
            r += format.mid(i, k);
        }
        if (c.isLetter()) apresHeure = c == u'h';
        i += k;
    }
    return r;
}

// ---- Table ----

TNetEtablissement::TNetEtablissement(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionEtablissement()), inscription_(HandlesEtablissement, this, slot) {}

TNetEtablissement::~TNetEtablissement() = default;

std::unique_ptr<TNetEtablissement> CreerTableEtablissement(INetBaseTables& base, const TypeVersion& version,
                                                           int slot) {
    return PreparerTable(std::make_unique<TNetEtablissement>(base, slot), version);
}

TNetGenreEtablissement* TNetEtablissement::TableGenres() const {
    if (TNetGenreEtablissement* genres = TableDeSlot(HandlesGenreEtablissement, Slot());
        genres != nullptr && &genres->Base() == &Base())
        return genres;
    return dynamic_cast<TNetGenreEtablissement*>(Base().TableXi(QStringLiteral("GENREETABLISSEMENT")));
}

void TNetEtablissement::CreerArticlesParDefaut() {
    if (Handle() == nullptr || Nombre() != 0) return;
    TArticleEtablissement article{};
    ViderArticleEtablissement(article);
    article.Nom = QString::fromLatin1(NomEtablissementParDefaut);
    std::uint32_t numero = 0;
    CreerArticle(article, numero); // a refusal is not reported further
}

IResultat TNetEtablissement::FaireApresChargementTable() {
    IResultat r = TNetTableEntite::FaireApresChargementTable();
    if ((Slot() == 0) != Base().EstDansEtat(EtatBaseFusion) && RafraichissementApresChargement)
        RafraichissementApresChargement();
    return r;
}

// ---- Accessors ----

void TNetEtablissement::ViderArticleEtablissement(TArticleEtablissement& article) {
    std::memset(&article, 0, sizeof article);
    article.Statut = 0;
    article.Sensible = false;
    article.OrigineConstruction = 0;
}

std::uint32_t TNetEtablissement::TailleArticleEtablissement(std::uint32_t n) {
    return n * std::uint32_t(sizeof(TArticleEtablissement));
}

std::uint32_t TNetEtablissement::EtablissementCourant() const {
    return Handle() != nullptr ? Handle()->XiNumeroCourant() : 0;
}

bool TNetEtablissement::LireEtablissement(std::uint32_t numero) {
    return Handle() != nullptr && Handle()->XiLire(numero);
}

bool TNetEtablissement::EtablissementExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetEtablissement::NombreDEtablissements() const {
    return Handle() != nullptr ? Nombre() : 0;
}

bool TNetEtablissement::PlusieursEtablissements() const {
    return NombreDEtablissements() > 1;
}

bool TNetEtablissement::EstEtablissementPrincipal() {
    return Handle() != nullptr && Courant().RangEtablissement == 0;
}

bool TNetEtablissement::ChercherEtablissementParRang(std::int32_t rang) {
    if (Handle() == nullptr) return false;
    ViderArticleEtablissement(Courant());
    Courant().RangEtablissement = rang;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetEtablissement::ChercherEtablissementPrincipal() {
    return ChercherEtablissementParRang(0);
}

bool TNetEtablissement::ChercherEtablissementParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetEtablissement::ChercherEtablissementParNumeroRNE(const QString& rne) {
    if (Handle() == nullptr) return false;
    ViderArticleEtablissement(Courant());
    Courant().NumeroRNE = rne.left(8);
    Handle()->XiChercher(3);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetEtablissement::NumeroDEtablissementParDefaut() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherEtablissementPrincipal() ? Handle()->XiNumeroCourant() : 0;
}

bool TNetEtablissement::EtablissementCourantEstPrincipal() {
    if (Handle() == nullptr) return false;
    TArticleEtablissement a{};
    return LireArticle(Handle()->XiNumeroCourant(), a) && a.RangEtablissement == 0;
}

std::uint32_t TNetEtablissement::IdentDEtablissement(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetEtablissement::NumeroDEtablissementDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && ident != 0 && NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetEtablissement::Champ(std::uint32_t numero,
                                 const std::function<QString(const TArticleEtablissement&)>& f) const {
    TArticleEtablissement a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) return {};
    return f(a);
}

QString TNetEtablissement::LibelleGenre(std::uint32_t genre) const {
    const TNetGenreEtablissement* genres = TableGenres();
    return genres != nullptr && genre != 0 ? genres->LibelleDeGenreEtablissement(genre) : QString();
}

QString TNetEtablissement::NomDEtablissement(std::uint32_t numero) const {
    return Champ(numero, [](const TArticleEtablissement& a) { return Texte(a.Nom); });
}
QString TNetEtablissement::CodeDEtablissement(std::uint32_t numero) const {
    return Champ(numero, [](const TArticleEtablissement& a) { return Texte(a.NumeroRNE); });
}
QString TNetEtablissement::LibelleGenreDEtablissement(std::uint32_t numero) const {
    return Champ(numero,
                 [this](const TArticleEtablissement& a) { return LibelleGenre(a.GenreEtablissement); });
}
QString TNetEtablissement::VilleDEtablissement(std::uint32_t numero) const {
    return Champ(numero, [](const TArticleEtablissement& a) { return Texte(a.Ville); });
}
QString TNetEtablissement::AcademieDEtablissement(std::uint32_t numero) const {
    return Champ(numero, [](const TArticleEtablissement& a) { return Texte(a.Academie); });
}
QString TNetEtablissement::CheminExportTaliSenDEtablissement(std::uint32_t numero) const {
    return Champ(numero, [](const TArticleEtablissement& a) { return Texte(a.CheminExportTaliSen); });
}
QString TNetEtablissement::DateFichiersGEPDEtablissement(std::uint32_t numero, const QString& format) const {
    return Champ(numero, [&format](const TArticleEtablissement& a) {
        return a.DateFichiersGEP > 0 ? DateHeureEnTexte(format, a.DateFichiersGEP) : QString();
    });
}
void EnregistrerServicesEtablissement() {
    const auto table = [](INetBaseTables& b) {
        return dynamic_cast<TNetEtablissement*>(b.TableXi(QStringLiteral("ETABLISSEMENT")));
    };
    EnregistrerServicesTableReference({QStringLiteral("ETABLISSEMENT"),
                                       [table](INetBaseTables& b) -> std::uint32_t {
                                           TNetEtablissement* e = table(b);
                                           return e != nullptr ? e->NumeroDEtablissementParDefaut() : 0;
                                       },
                                       [table](INetBaseTables& b, std::uint32_t n) {
                                           TNetEtablissement* e = table(b);
                                           return e != nullptr ? e->LibelleDEtablissement(n) : QString();
                                       },
                                       {}});
}

QString TNetEtablissement::LibelleDEtablissement(std::uint32_t numero) const {
    return Champ(numero, [this](const TArticleEtablissement& a) {
        return QStringLiteral("%1 %2").arg(LibelleGenre(a.GenreEtablissement), Texte(a.Nom));
    });
}

std::uint8_t TNetEtablissement::StatutDEtablissement(std::uint32_t numero) const {
    TArticleEtablissement a{};
    return Handle() != nullptr && LireArticle(numero, a) ? a.Statut : 0;
}

bool TNetEtablissement::EstEtablissementSensible(std::uint32_t numero) const {
    TArticleEtablissement a{};
    return Handle() != nullptr && LireArticle(numero, a) && a.Sensible;
}

std::uint8_t TNetEtablissement::StatutDeLaBase() {
    return StatutDEtablissement(NumeroDEtablissementParDefaut());
}

std::uint8_t TNetEtablissement::OrigineDeLaBase() {
    TArticleEtablissement a{};
    return Handle() != nullptr && LireArticle(NumeroDEtablissementParDefaut(), a) ? a.OrigineConstruction : 0;
}

bool TNetEtablissement::NumeroRNEPrincipalVide() {
    TArticleEtablissement a{};
    return Handle() != nullptr && LireArticle(NumeroDEtablissementParDefaut(), a) &&
           Texte(a.NumeroRNE).isEmpty();
}

QString TNetEtablissement::NomEtablissementCourant() {
    return Handle() != nullptr ? Texte(Courant().Nom) : QString();
}
QString TNetEtablissement::AdresseEtablissementCourant() {
    return Handle() != nullptr ? Texte(Courant().Adresse) : QString();
}
QString TNetEtablissement::NumeroRNEEtablissementCourant() {
    return Handle() != nullptr ? Texte(Courant().NumeroRNE) : QString();
}
QString TNetEtablissement::CPEtablissementCourant() {
    return Handle() != nullptr ? Texte(Courant().CP) : QString();
}
QString TNetEtablissement::VilleEtablissementCourant() {
    return Handle() != nullptr ? Texte(Courant().Ville) : QString();
}
QString TNetEtablissement::AcademieEtablissementCourant() {
    return Handle() != nullptr ? Texte(Courant().Academie) : QString();
}
QString TNetEtablissement::TelSecretariatEtablissementCourant() {
    return Handle() != nullptr ? Texte(Courant().TelSecretariat) : QString();
}
QString TNetEtablissement::NumeroRNESTSEtablissementCourant() {
    return Handle() != nullptr ? Texte(Courant().NumeroRNESTS) : QString();
}
QString TNetEtablissement::CheminExportTaliSenEtablissementCourant() {
    return Handle() != nullptr ? Texte(Courant().CheminExportTaliSen) : QString();
}
QString TNetEtablissement::LibelleGenreEtablissementCourant() {
    return Handle() != nullptr ? LibelleGenre(Courant().GenreEtablissement) : QString();
}
QString TNetEtablissement::AnneeScolaireSTSEtablissementCourant() {
    return Handle() != nullptr ? QString::number(Courant().AnneeScolaireSTS) : QString();
}
QString TNetEtablissement::DateFichiersGEPEtablissementCourant(const QString& format) {
    if (Handle() == nullptr || !(Courant().DateFichiersGEP > 0)) return {};
    return DateHeureEnTexte(format, Courant().DateFichiersGEP);
}
QString TNetEtablissement::StatutEtablissementCourantEnTexte() {
    return Handle() != nullptr ? TexteStatutEtablissement(Courant().Statut) : QString();
}
QString TNetEtablissement::SensibleEtablissementCourantEnTexte() {
    return Handle() != nullptr ? TexteSensibleEtablissement(Courant().Sensible) : QString();
}
void TNetEtablissement::OrigineConstructionEtablissementCourantEnTexte(QString& texte) {
    if (Handle() != nullptr) TexteOrigineConstruction(Courant().OrigineConstruction, texte);
}
QString TNetEtablissement::LibelleCompletEtablissementCourant() {
    if (Handle() == nullptr) return {};
    return QStringLiteral("%1 %2 - %3")
        .arg(LibelleGenre(Courant().GenreEtablissement), Texte(Courant().Nom), Texte(Courant().NumeroRNE));
}
QString TNetEtablissement::LibelleEtablissementCourant() {
    if (Handle() == nullptr) return {};
    return QStringLiteral("%1 %2").arg(LibelleGenre(Courant().GenreEtablissement), Texte(Courant().Nom));
}

bool TNetEtablissement::PourChaqueEtablissement(int numIndex, const TAction& action) {
    TXi* xi = Handle();
    if (xi == nullptr) return false;
    return xi->XiPourChaque(
        numIndex, [&] { return action(xi->XiNumeroCourant()); }, {}, true);
}

bool TNetEtablissement::PourChaqueEtablissementDeGenre(std::uint32_t genre, const TAction& action) {
    TXi* xi = Handle();
    if (xi == nullptr) return false;
    return xi->XiPourChaque(
        0, [&] { return action(xi->XiNumeroCourant()); },
        [&] { return Courant().GenreEtablissement == genre; }, true);
}

bool TNetEtablissement::PourChaqueEtablissementDuGenreCourant(const TAction& action) {
    TNetGenreEtablissement* genres = TableGenres();
    if (genres == nullptr || genres->Handle() == nullptr) return false;
    return PourChaqueEtablissementDeGenre(genres->Handle()->XiNumeroCourant(), action);
}

std::vector<std::uint32_t> TNetEtablissement::ListerEtablissementsDeGenre(std::uint32_t genre) {
    std::vector<std::uint32_t> liste;
    PourChaqueEtablissementDeGenre(genre, [&liste](std::uint32_t numero) {
        liste.push_back(numero);
        return false;
    });
    return liste;
}

std::uint32_t TNetEtablissement::NombreDEtablissementsAvecNumeroRNE() const {
    std::uint32_t n = 0;
    if (Handle() == nullptr) return 0;
    for (std::uint32_t numero : TousLesNumeros()) {
        TArticleEtablissement a{};
        if (LireArticle(numero, a) && !Texte(a.NumeroRNE).isEmpty()) ++n;
    }
    return n;
}

bool TNetEtablissement::ExisteEtablissementDeNumeroRNE(const QString& rne) {
    return PourChaqueEtablissement(
        2, [&](std::uint32_t) { return ComparerChainesSansCasse(Texte(Courant().NumeroRNE), rne) == 0; });
}

bool TNetEtablissement::ExisteEtablissementAvecFichiersGEP() const {
    if (Handle() == nullptr) return false;
    for (std::uint32_t numero : TousLesNumeros()) {
        TArticleEtablissement a{};
        if (LireArticle(numero, a) && a.DateFichiersGEP != 0) return true;
    }
    return false;
}

bool TNetEtablissement::EtablissementUniqueAvecFichiersGEP() const {
    if (NombreDEtablissements() != 1) return false;
    TArticleEtablissement a{};
    return LireArticle(TousLesNumeros().front(), a) && a.DateFichiersGEP != 0;
}

QString TNetEtablissement::DumpEtablissementCourant(std::uint32_t masque, const QString& complement,
                                                    int indentation, bool recursif, bool avecIdent) {
    QString texte = QStringLiteral("Etablissement").rightJustified(indentation, u' ');
    if (masque != 0 && Handle() != nullptr) {
        const TArticleEtablissement& a = Courant();
        texte += QStringLiteral(" :");
        const auto item = [&](int bit, const QString& s) {
            if (masque & (1u << bit)) texte += u' ' + s;
        };
        const auto chaine = [](const char* motif, const QString& v) {
            return QString::fromUtf8(motif).arg(v);
        };
        item(0, QStringLiteral("N°%1;").arg(Handle()->XiNumeroCourant()));
        item(1, QStringLiteral("Ident = %1;").arg(a.Ident));
        item(2, chaine("Nom = '%1';", Texte(a.Nom)));
        item(3, chaine("RangEtablissement = '%1';", QString::number(a.RangEtablissement)));
        item(4, chaine("Adresse = '%1';", Texte(a.Adresse)));
        if (masque & (1u << 5)) {
            const TNetGenreEtablissement* genres = TableGenres();
            const std::uint32_t genre =
                avecIdent ? (genres != nullptr ? genres->IdentDeGenreEtablissement(a.GenreEtablissement) : 0)
                          : a.GenreEtablissement;
            item(5, QStringLiteral("GenreEtablissement = %1;").arg(genre));
        }
        item(6, chaine("NumeroRNE = '%1';", Texte(a.NumeroRNE)));
        item(7, chaine("CP = '%1';", Texte(a.CP)));
        item(8, chaine("Ville = '%1';", Texte(a.Ville)));
        item(9, chaine("Academie = '%1';", Texte(a.Academie)));
        item(10, chaine("Departement = '%1';", Texte(a.Departement)));
        item(11, chaine("TelSecretariat = '%1';", Texte(a.TelSecretariat)));
        item(12, chaine("TelScolarite = '%1';", Texte(a.TelScolarite)));
        item(13, chaine("Fax = '%1';", Texte(a.Fax)));
        if (masque & (1u << 14))
            item(14, chaine("Date Fichiers GEP = '%1';",
                            DateHeureEnTexte(QStringLiteral("dd mmmm yyyy"), a.DateFichiersGEP)));
        item(15, chaine("NumeroRNE STS = '%1';", Texte(a.NumeroRNESTS)));
        item(16, chaine("Annee scolaire STS = '%1';", QString::number(a.AnneeScolaireSTS)));
        item(17, chaine("Statut = '%1';", TexteStatutEtablissement(a.Statut)));
        item(18, chaine("Sensible = '%1';", TexteSensibleEtablissement(a.Sensible)));
        QString origine;
        TexteOrigineConstruction(a.OrigineConstruction, origine);
        item(19, chaine("OrigineConstruction = '%1';", origine));
        item(20, chaine("CheminExportTaliSen = '%1';", Texte(a.CheminExportTaliSen)));
    }
    if (!complement.isEmpty()) texte += u' ' + complement;
    if (recursif && (masque & (1u << 5)) && Handle() != nullptr && Courant().GenreEtablissement != 0) {
        if (TNetGenreEtablissement* genres = TableGenres())
            texte += QStringLiteral("\r\n") + genres->DumpGenreEtablissement(Courant().GenreEtablissement, 0,
                                                                             QString(), indentation + 1);
    }
    return texte;
}

bool TNetEtablissement::CreerEtablissementDepuisIdentiteAncienne(const QByteArray& ancienne,
                                                                 IResultat& erreur) {
    if (Handle() == nullptr || ancienne.size() != 700) {
        erreur = std::make_shared<TErreur>(QStringLiteral("Identité d'établissement illisible"));
        return false;
    }
    const auto* o = reinterpret_cast<const unsigned char*>(ancienne.constData());
    const auto ansi = [o](int decalage, int longueur) {
        return ChaineAnsiQuelconqueVersChaine(o + decalage, longueur);
    };
    TArticleEtablissement a{};
    ViderArticleEtablissement(a);
    a.RangEtablissement = 0;
    a.Nom = ansi(0, 255);
    a.Adresse = ansi(256, 255);
    std::uint32_t genre = 0;
    std::memcpy(&genre, o + 512, 4);
    // No kind, or a number that names none, becomes the kind with the empty label.
    TNetGenreEtablissement* genres = TableGenres();
    if (genres == nullptr || !genres->GenreEtablissementExiste(genre))
        genre = genres != nullptr ? genres->NumeroGenreEtablissementVide() : 0;
    a.GenreEtablissement = genre;
    a.NumeroRNE = ansi(516, 8);
    a.CP = ansi(525, 5);
    a.Ville = ansi(531, 30);
    a.Academie = ansi(562, 30);
    a.Departement = ansi(593, 40);
    a.TelSecretariat = ansi(634, 20);
    a.TelScolarite = ansi(655, 20);
    a.Fax = ansi(676, 20);
    std::uint32_t numero = 0;
    erreur = CreerArticle(a, numero);
    return !erreur && LireEtablissement(numero);
}

// ---- Verifier ----

namespace {
QString TraceNumero(TNetXi& table) {
    return QStringLiteral("Etablissement : N°%1;").arg(table.Handle()->XiNumeroCourant());
}
} // namespace

IResultat TVerificateurGenreEtablissementDeEtablissement::VerifierArticle(TOptionsVerificationArticle&) {
    TNetXi* table = Table();
    if (table == nullptr || table->Handle() == nullptr) return {};
    const TArticleEtablissement& a = *static_cast<const TArticleEtablissement*>(table->Handle()->Tampon());
    if (a.GenreEtablissement == 0) return {};
    TNetXi* genres = table->Base().TableXi(QStringLiteral("GENREETABLISSEMENT"));
    if (genres != nullptr && genres->Handle() != nullptr && genres->Handle()->XiExiste(a.GenreEtablissement))
        return {};
    return std::make_shared<TErreur>(
        QStringLiteral("NumeroGenreEtablissement incorrect pour le Etablissement ") + TraceNumero(*table));
}

IResultat
TVerificateurGenreEtablissementDeEtablissement::CorrigerArticle(TOptionsVerificationArticle& options) {
    // The record is done with whatever happens: a refused deletion must not be tried again.
    options.Arret = true;
    TNetXi* table = Table();
    if (table == nullptr || table->Handle() == nullptr) return {};
    const QString trace = TraceNumero(*table);
    const std::uint32_t numero = table->Handle()->XiNumeroCourant();
    const TArticleEtablissement& a = *static_cast<const TArticleEtablissement*>(table->Handle()->Tampon());
    bool supprime = false;
    // The own establishment is never deleted without forcing.
    if (a.RangEtablissement != 0) {
        try {
            supprime = !table->SupprimerArticle(numero);
        } catch (const std::exception&) {
            supprime = false;
        }
    }
    return std::make_shared<TErreur>((supprime
                                          ? QStringLiteral("Suppression du Etablissement")
                                          : QStringLiteral("Suppression impossible pour le Etablissement")) +
                                     trace);
}

// ---- Current base slot ----

TNetEtablissement* TableEtablissement() {
    return TableDeSlot(HandlesEtablissement, NumeroBaseCourante());
}

bool TEtablissement::Existe(std::uint32_t numero) {
    return EtablissementExiste(numero);
}

void TEtablissement::LireDans(std::uint32_t numero, TArticleEtablissement& article) {
    TNetEtablissement* t = TableEtablissement();
    if (t == nullptr || !t->LireArticle(numero, article)) std::memset(&article, 0, sizeof article);
}

std::uint32_t TEtablissement::NumeroDeNumeroRNE(int base, const QString& rne) {
    TNetEtablissement* t = TableDeSlot(HandlesEtablissement, base);
    if (t == nullptr || t->Handle() == nullptr) return 0;
    TArticleEtablissement cle{};
    cle.NumeroRNE = rne.left(8);
    TParcoursXi p;
    t->Handle()->XiParcoursDebutCle(p, 3, &cle);
    const void* adresse = nullptr;
    if (!t->Handle()->XiParcoursSuivantAdresse(p, adresse)) return 0;
    return Texte(static_cast<const TArticleEtablissement*>(adresse)->NumeroRNE) == rne ? p.Numero : 0;
}

#define ZEF_ETABLISSEMENT_COURANT(type, nom, neutre, parametres, arguments)                                  \
    type nom parametres {                                                                                    \
        TNetEtablissement* t = TableEtablissement();                                                         \
        return t != nullptr ? t->nom arguments : neutre;                                                     \
    }

ZEF_ETABLISSEMENT_COURANT(std::uint32_t, EtablissementCourant, 0u, (), ())
ZEF_ETABLISSEMENT_COURANT(bool, LireEtablissement, false, (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(bool, EtablissementExiste, false, (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(std::uint32_t, NombreDEtablissements, 0u, (), ())
ZEF_ETABLISSEMENT_COURANT(bool, PlusieursEtablissements, false, (), ())
ZEF_ETABLISSEMENT_COURANT(bool, EstEtablissementPrincipal, false, (), ())
ZEF_ETABLISSEMENT_COURANT(bool, ChercherEtablissementPrincipal, false, (), ())
ZEF_ETABLISSEMENT_COURANT(bool, ChercherEtablissementParRang, false, (std::int32_t r), (r))
ZEF_ETABLISSEMENT_COURANT(bool, ChercherEtablissementParIdent, false, (std::uint32_t i), (i))
ZEF_ETABLISSEMENT_COURANT(bool, ChercherEtablissementParNumeroRNE, false, (const QString& s), (s))
ZEF_ETABLISSEMENT_COURANT(std::uint32_t, NumeroDEtablissementParDefaut, 0u, (), ())
ZEF_ETABLISSEMENT_COURANT(bool, EtablissementCourantEstPrincipal, false, (), ())
ZEF_ETABLISSEMENT_COURANT(std::uint32_t, IdentDEtablissement, 0u, (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(std::uint32_t, NumeroDEtablissementDIdent, 0u, (std::uint32_t i), (i))
ZEF_ETABLISSEMENT_COURANT(QString, NomDEtablissement, QString(), (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(QString, CodeDEtablissement, QString(), (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(QString, LibelleGenreDEtablissement, QString(), (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(QString, VilleDEtablissement, QString(), (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(QString, AcademieDEtablissement, QString(), (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(QString, CheminExportTaliSenDEtablissement, QString(), (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(QString, DateFichiersGEPDEtablissement, QString(),
                          (std::uint32_t n, const QString& f), (n, f))
ZEF_ETABLISSEMENT_COURANT(QString, LibelleDEtablissement, QString(), (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(std::uint8_t, StatutDEtablissement, std::uint8_t(0), (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(bool, EstEtablissementSensible, false, (std::uint32_t n), (n))
ZEF_ETABLISSEMENT_COURANT(std::uint8_t, StatutDeLaBase, std::uint8_t(0), (), ())
ZEF_ETABLISSEMENT_COURANT(std::uint8_t, OrigineDeLaBase, std::uint8_t(0), (), ())
ZEF_ETABLISSEMENT_COURANT(bool, NumeroRNEPrincipalVide, false, (), ())
ZEF_ETABLISSEMENT_COURANT(bool, PourChaqueEtablissement, false, (int i, const TNetEtablissement::TAction& a),
                          (i, a))
ZEF_ETABLISSEMENT_COURANT(bool, PourChaqueEtablissementDeGenre, false,
                          (std::uint32_t g, const TNetEtablissement::TAction& a), (g, a))
ZEF_ETABLISSEMENT_COURANT(bool, PourChaqueEtablissementDuGenreCourant, false,
                          (const TNetEtablissement::TAction& a), (a))
ZEF_ETABLISSEMENT_COURANT(std::vector<std::uint32_t>, ListerEtablissementsDeGenre,
                          std::vector<std::uint32_t>(), (std::uint32_t g), (g))
ZEF_ETABLISSEMENT_COURANT(std::uint32_t, NombreDEtablissementsAvecNumeroRNE, 0u, (), ())
ZEF_ETABLISSEMENT_COURANT(bool, ExisteEtablissementDeNumeroRNE, false, (const QString& s), (s))
ZEF_ETABLISSEMENT_COURANT(bool, ExisteEtablissementAvecFichiersGEP, false, (), ())
ZEF_ETABLISSEMENT_COURANT(bool, EtablissementUniqueAvecFichiersGEP, false, (), ())

#undef ZEF_ETABLISSEMENT_COURANT
