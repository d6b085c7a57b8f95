#include "model/absences/WinMotifAbsence.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/Verificateurs.h"
#include "model/absences/WinAbsence.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>
#include <cstring>

THandlesTable<TNetMotifAbsence> HandlesMotifAbsence{};

TNetMotifAbsence* TableMotifAbsence(INetBaseTables& base) {
    return dynamic_cast<TNetMotifAbsence*>(base.TableXi(QStringLiteral("MOTIFABSENCE")));
}

namespace {

using RMotif = TArticleMotifAbsence;

struct TMotifParDefaut {
    const char* cle;     // the key of its text in the language packs
    const char* libelle; // the compiled-in French text
    std::uint32_t couleur;
    std::uint8_t statuts[5];
};

constexpr std::uint8_t SMAdm = 1, SMPers = 2, SMAcc = 3, SMCl = 4;
const TMotifParDefaut MotifsAbsenceParDefaut[NombreMotifsAbsenceParDefaut] = {
    {"MotifAbsenceParDefautMaladie", "Maladie", 0x00FFFF, {SMPers, 0, 0, 0, 0}},
    {"MotifAbsenceParDefautGardeEnfant", "Garde d'enfant", 0x0000FF, {SMPers, 0, 0, 0, 0}},
    {"MotifAbsenceParDefautEvenementFamilial", "Evènement familial", 0xFF8080, {SMPers, 0, 0, 0, 0}},
    {"MotifAbsenceParDefautConvenancePersonnel", "Convenance personnelle", 0xFF0000, {SMPers, 0, 0, 0, 0}},
    {"MotifAbsenceParDefautExamens", "Examens", 0x40FF00, {SMPers, 0, 0, 0, 0}},
    {"MotifAbsenceParDefautAutres", "Autres", 0xFF80FF, {SMPers, 0, 0, 0, 0}},
    {"MotifAbsenceParDefautFormationEtConcours", "Formations et concours", 0xFFFF00, {SMAdm, 0, 0, 0, 0}},
    {"MotifAbsenceParDefautSyndicat", "Syndicat", 0x808040, {SMAdm, 0, 0, 0, 0}},
    {"MotifAbsenceParDefautFunctionsElectives", "Fonctions électives", 0x0080FF, {SMAdm, 0, 0, 0, 0}},
    {"MotifAbsenceParDefautReunionsInternes", "Réunions internes", 0x008080, {SMAdm, 0, 0, 0, 0}},
    {"MotifAbsenceParDefautSortiePedagogique", "Sortie pédagogique", 0x800080, {SMAcc, SMCl, SMCl, SMCl, 0}},
    {"MotifAbsenceParDefautActiviteSportive", "Activité sportive", 0x808000, {SMAcc, SMCl, SMCl, SMCl, 0}},
    {"MotifAbsenceParDefautActiviteCulturelle", "Activité culturelle", 0xF0CAA6, {SMAcc, SMCl, SMCl, SMCl, 0}},
    {"MotifAbsenceParDefautMetierama", "Métiérama", 0x000080, {SMAcc, SMCl, SMCl, SMCl, 0}},
    {"MotifAbsenceParDefautStage", "Stage", 0xFF00FF, {0, SMCl, SMCl, SMCl, 0}},
};

constexpr std::size_t IndiceGenreMotif(TypeGenreRessource genre) {
    return std::size_t(genre);
}

// Through the 8-bit code page, as the older files held the labels.
QString LibelleSurHuitBits(const QString& texte) {
    QStringEncoder vers("Windows-1252");
    QStringDecoder depuis("Windows-1252");
    const QByteArray octets = vers.encode(texte);
    return depuis.decode(octets);
}

// The older layouts: the label on one length byte and 25 characters at offset `libelle`; the files
// below version 13 had one status byte, for teachers, counted from 0.
TRegleLecture LectureMotifAbsenceAncien(bool statutUnique) {
    return [statutUnique](TNetXi&, const unsigned char* fichier, unsigned char* memoire, int, IResultat&) {
        auto& a = *reinterpret_cast<RMotif*>(memoire);
        if (statutUnique) {
            std::memset(a.StatutMotif, 0, sizeof a.StatutMotif);
            a.StatutMotif[0] = std::uint8_t(fichier[8] + 1);
            a.MotifParDefaut = std::uint8_t(NumeroMotifAbsenceParDefautDeLibelle(a.Libelle.VersChaine()));
        }
    };
}

QString TraceMotifAbsenceCourant(const RMotif& a, std::uint32_t numero, std::uint32_t champs,
                                 const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("MotifAbsence"), indentation);
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(numero);
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u)
            s += QStringLiteral(" CouleurMotif = %1;").arg(a.CouleurMotif, 8, 16, QLatin1Char(' ')).toUpper();
        if (champs & 8u)
            s += QStringLiteral(" StatutMotif Professeur = %1;StatutMotif Classe = %2;")
                     .arg(TexteStatutMotif(a.StatutMotif[0]), TexteStatutMotif(a.StatutMotif[2]));
        if (champs & 16u) s += QStringLiteral(" StatutDEP = %1;").arg(TexteStatutDEP(a.StatutDEP));
        if (champs & 32u) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

// A reason whose class status is set lacks its group or class-part status: both get the class status.
class TVerificateurStatutMotifDeMotifAbsence : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        const auto& a = *static_cast<const RMotif*>(TamponCourant());
        if (a.StatutMotif[2] == 0 || (a.StatutMotif[3] != 0 && a.StatutMotif[1] != 0)) return {};
        return std::make_shared<TErreur>(
            QStringLiteral("StatutMotif de partie ou de groupe manquant pour le MotifAbsence ") + Trace());
    }
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        RMotif a = *static_cast<const RMotif*>(TamponCourant());
        a.StatutMotif[1] = a.StatutMotif[2];
        a.StatutMotif[3] = a.StatutMotif[2];
        const QString trace = Trace();
        if (Table() == nullptr || EstEchec(Table()->ModifierArticle(NumeroCourant(), &a))) {
            options.Continuer = false;
            return {};
        }
        return std::make_shared<TErreur>(QStringLiteral("Affectation aux parties et groupes du StatutMotif de Classe ") +
                                         trace);
    }

private:
    QString Trace() const {
        return TraceMotifAbsenceCourant(*static_cast<const RMotif*>(TamponCourant()), NumeroCourant(), 1, {}, 0);
    }
};

} // namespace

QString TexteStatutMotif(std::uint8_t statut) {
    static const char* const textes[] = {"Aucun", "Administratif", "Personnel", "Accompagnateur", "Classe"};
    return statut < 5 ? QString::fromUtf8(textes[statut]) : QStringLiteral("??");
}

QString TexteStatutDEP(std::uint8_t statut) {
    static const char* const textes[] = {"Aucun", "FormationContinue", "Système éducatif", "Raison individuelle"};
    return statut < 4 ? QString::fromUtf8(textes[statut]) : QStringLiteral("??");
}

QString LibelleMotifAbsenceParDefaut(int n) {
    if (n < 1 || n > NombreMotifsAbsenceParDefaut) return {};
    const TMotifParDefaut& m = MotifsAbsenceParDefaut[n - 1];
    const QString traduit = Traduire(QString::fromLatin1(m.cle));
    return (traduit.isEmpty() ? QString::fromUtf8(m.libelle) : traduit).left(25);
}

int NumeroMotifAbsenceParDefautDeLibelle(const QString& libelle) {
    const QString cherche = LibelleSurHuitBits(libelle);
    for (int n = 1; n <= NombreMotifsAbsenceParDefaut; ++n)
        if (QString::compare(LibelleSurHuitBits(LibelleMotifAbsenceParDefaut(n)), cherche, Qt::CaseInsensitive) == 0)
            return n;
    return 0;
}

std::uint8_t GenresDeMotifAbsence(const TArticleMotifAbsence& article) {
    std::uint8_t genres = 0;
    for (int k = 0; k < 5; ++k)
        if (article.StatutMotif[k] != 0) genres |= std::uint8_t(1u << k);
    return genres;
}

void ViderMotifAbsence(TArticleMotifAbsence& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

std::shared_ptr<const TDescriptionTable> DescriptionMotifAbsence() {
    static const auto description = [] {
        TDeclarationTable<RMotif> t(QStringLiteral("MOTIFABSENCE"), QStringLiteral("TNetMotifAbsence"));
        t.Champ(QStringLiteral("CouleurMotif"), &RMotif::CouleurMotif)
            .Champ(QStringLiteral("StatutMotif"), &RMotif::StatutMotif)
            .Champ(QStringLiteral("Libelle"), &RMotif::Libelle)
            .Champ(QStringLiteral("StatutDEP"), &RMotif::StatutDEP)
            .Champ(QStringLiteral("MotifParDefaut"), &RMotif::MotifParDefaut);
        t.Index(true, {t.Cle(&RMotif::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte25))});
        t.Verificateur<TVerificateurStatutMotifDeMotifAbsence>();
        t.FormatCourantCompact();
        // Tried in this order: major below 13, major 13, below 14.0.99.0.
        t.FormatAncien(QStringLiteral("TNetMotifAbsenceAvant1300"), VersionInferieureA(13, 0, 0, 0, 1), 36)
            .Champ(&RMotif::Ident, 0)
            .Champ(&RMotif::CouleurMotif, 4)
            .ChaineAnsi(&RMotif::Libelle, 9, 25)
            .RegleLecture(LectureMotifAbsenceAncien(true));
        t.FormatAncien(QStringLiteral("TNetMotifAbsenceAvant1400"), VersionInferieureA(14, 0, 0, 0, 1), 36)
            .Champ(&RMotif::Ident, 0)
            .Champ(&RMotif::CouleurMotif, 4)
            .ChaineAnsi(&RMotif::Libelle, 9, 25)
            .Champ(&RMotif::StatutDEP, 35)
            .RegleLecture(LectureMotifAbsenceAncien(true));
        t.FormatAncien(QStringLiteral("TNetMotifAbsenceAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 44)
            .Champ(&RMotif::Ident, 0)
            .Champ(&RMotif::CouleurMotif, 4)
            .Champ(&RMotif::StatutMotif, 8)
            .ChaineAnsi(&RMotif::Libelle, 13, 25)
            .Champ(&RMotif::StatutDEP, 39)
            .Champ(&RMotif::MotifParDefaut, 40);
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMotifAbsence() {
    static const auto regles = TDeclarationReglesOrdres<RMotif>(ModuleMotifAbsence).Construire();
    return regles;
}

TNetMotifAbsence::TNetMotifAbsence(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionMotifAbsence()), inscription_(HandlesMotifAbsence, this, slot) {}

TNetMotifAbsence::~TNetMotifAbsence() = default;

std::unique_ptr<TNetMotifAbsence> TNetMotifAbsence::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                               int slot) {
    return PreparerTable(std::make_unique<TNetMotifAbsence>(base, slot), version);
}

void TNetMotifAbsence::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerMotifsAbsenceParDefaut(*this, ModeFaire).Executer();
}

bool TNetMotifAbsence::Existe(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

QString TNetMotifAbsence::Libelle(std::uint32_t numero) const {
    return Existe(numero) ? Article(numero).Libelle.VersChaine() : QString();
}

std::uint32_t TNetMotifAbsence::Couleur(std::uint32_t numero) const {
    return Existe(numero) ? Article(numero).CouleurMotif : 0;
}

std::uint8_t TNetMotifAbsence::StatutMotif(std::uint32_t numero, TypeGenreRessource genre) const {
    if (!Existe(numero) || !EstGenreRessource(genre)) return 0;
    return Article(numero).StatutMotif[IndiceGenreMotif(genre)];
}

QString TNetMotifAbsence::LibelleStatutMotif(std::uint32_t numero, TypeGenreRessource genre) const {
    return TexteStatutMotif(StatutMotif(numero, genre));
}

std::uint8_t TNetMotifAbsence::StatutDEP(std::uint32_t numero) const {
    return Existe(numero) ? Article(numero).StatutDEP : 0;
}

bool TNetMotifAbsence::ExisteMotifParDefaut(std::uint8_t numeroParDefaut) const {
    if (Handle() == nullptr) return false;
    for (const std::uint32_t n : Handle()->XiListerNumeros(0))
        if (Article(n).MotifParDefaut == numeroParDefaut) return true;
    return false;
}

bool TNetMotifAbsence::MotifDeGenre(TypeGenreRessource genre, int rang, std::int64_t& numero) const {
    numero = -1;
    if (Handle() == nullptr || !EstGenreRessource(genre)) return false;
    int k = 0;
    for (const std::uint32_t n : Handle()->XiListerNumeros(2)) {
        if (Article(n).StatutMotif[IndiceGenreMotif(genre)] == 0) continue;
        if (++k == rang) {
            numero = n;
            return true;
        }
    }
    return false;
}

bool TNetMotifAbsence::ChercherMotifAbsenceParLibelle(const QString& libelle) {
    if (Handle() == nullptr) return false;
    Courant().Libelle = TypeChaineCourte25(libelle.left(25));
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint8_t TNetMotifAbsence::EtatMotifAbsence(std::uint8_t options) {
    if (Handle() == nullptr) return 0;
    std::uint8_t etat = 0;
    const std::uint32_t motif = Handle()->XiNumeroCourant();
    if ((options & 1u) && Courant().MotifParDefaut != 0) etat |= 1u;
    if (options & 2u) {
        if (TNetAbsence* absences = TableAbsence(Base()); absences != nullptr && absences->MotifUtilise(motif))
            etat |= 2u;
    }
    return etat;
}

QString TNetMotifAbsence::TracerMotifAbsence(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                             int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("MotifAbsence"), suffixe, indentation,
                               [&] { return TraceMotifAbsenceCourant(Courant(), numero, champs, suffixe, indentation); });
}

TOrdreCreerMotifsAbsenceParDefaut::TOrdreCreerMotifsAbsenceParDefaut(TNetMotifAbsence& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerMotifsAbsenceParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    IResultatParCode cumul;
    for (int n = 1; n <= NombreMotifsAbsenceParDefaut; ++n) {
        if (table_.ExisteMotifParDefaut(std::uint8_t(n))) continue;
        const TMotifParDefaut& m = MotifsAbsenceParDefaut[n - 1];
        RMotif a;
        ViderMotifAbsence(a);
        a.CouleurMotif = m.couleur;
        std::memcpy(a.StatutMotif, m.statuts, sizeof a.StatutMotif);
        a.Libelle = TypeChaineCourte25(LibelleMotifAbsenceParDefaut(n));
        a.MotifParDefaut = std::uint8_t(n);
        CumulerResultatParCode(table_.Ordres().CreerSurModele(a, GetMode())->Executer(), cumul, ModuleMotifAbsence, 7,
                               -1);
    }
    return cumul;
}
