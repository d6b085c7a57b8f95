#include "model/personnel/WinInfosProfesseur.h"
#include "database/NumerosDePlage.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/DecalageDatesBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/WinPays.h"
#include "model/eleves/WinVille.h"
#include "model/personnel/OrdresZEF_InfosProfesseur.h"
#include "model/ressources/WinDiscipline.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>
#include <cstring>

THandlesTable<TNetInfosProfesseur> HandlesInfosProfesseur{};

TNetInfosProfesseur* InfosProfesseursBaseCourante() {
    return TableDeSlot(HandlesInfosProfesseur, NumeroBaseCourante());
}

TNetInfosProfesseur* TableInfosProfesseur(INetBaseTables& base) {
    return dynamic_cast<TNetInfosProfesseur*>(base.TableXi(QStringLiteral("INFOSPROFESSEUR")));
}

namespace {

using RInfosProf = TArticleInfosProfesseur;

// A 1-byte-length ANSI string of at most `n` bytes at `decalage` of a file record, as text.
QString ChaineAnsiInfosProf(const unsigned char* fichier, std::uint32_t decalage, int n) {
    return ChaineAnsiQuelconqueVersChaine(fichier + decalage, n);
}

// The older scrambled byte string (1 length byte, then at most `n` bytes) at `decalage`.
QByteArray AncienBrouilleInfosProf(const unsigned char* fichier, std::uint32_t decalage, int n) {
    const int longueur = std::min<int>(fichier[decalage], n);
    return QByteArray(reinterpret_cast<const char*>(fichier + decalage + 1), longueur);
}

// Until the teacher's names can be read (after loading), a record read from a layout without login gets
// a random one, so that the login index holds it.
void LoginProvisoireInfosProf(RInfosProf& a) {
    TexteVersCode(a.Login, GenererCode(12, false, true, false));
    a.MotDePasseInternet = TypeMotDePasseCrypte{};
    a.MasquerMDPInternet = 0;
}

TDeclarationFormat<RInfosProf> ReferencesAnciennesInfosProf(TDeclarationFormat<RInfosProf> f,
                                                            std::uint32_t grade) {
    f.Champ(&RInfosProf::Grade, grade)
        .Champ(&RInfosProf::EchelonGrade, grade + 4)
        .Champ(&RInfosProf::ModaliteAffectation, grade + 8)
        .Champ(&RInfosProf::ModaliteService, grade + 12)
        .Champ(&RInfosProf::FonctionProf, grade + 16)
        .Champ(&RInfosProf::NatureSupport, grade + 20)
        .Champ(&RInfosProf::Discipline, grade + 24)
        .Champ(&RInfosProf::Support, grade + 28)
        .Champ(&RInfosProf::DateGrade, grade + 32)
        .Champ(&RInfosProf::DateAffectation, grade + 40)
        .Champ(&RInfosProf::DateInspection, grade + 48);
    return f;
}

// The 1500 and 1400 layouts share everything up to the dates.
TDeclarationFormat<RInfosProf> Corps1400InfosProf(TDeclarationFormat<RInfosProf> f) {
    f.Champ(&RInfosProf::Ident, 0)
        .Champ(&RInfosProf::Professeur, 4)
        .ChaineAnsi(&RInfosProf::NomJeuneFille, 8, 30)
        .ChaineAnsi(&RInfosProf::Adresse1, 39, 32)
        .ChaineAnsi(&RInfosProf::Adresse2, 72, 32)
        .ChaineAnsi(&RInfosProf::Adresse3, 105, 32)
        .ChaineAnsi(&RInfosProf::Adresse4, 138, 32)
        .ChaineAnsi(&RInfosProf::CodePostal, 171, 5)
        .Champ(&RInfosProf::Ville, 180)
        .Champ(&RInfosProf::Pays, 184)
        .ChaineAnsi(&RInfosProf::NumeroTel1, 188, 20)
        .ChaineAnsi(&RInfosProf::NumeroTel2, 209, 20);
    return ReferencesAnciennesInfosProf(f, 232);
}

struct TRegleVerificationInfosProf {
    std::uint32_t RInfosProf::*Champ;
    const char* Nom; // "Ville" gives "NumeroVille incorrect..."
    const char* Table;
    const char* Correction; // nullptr: never repaired
};

const TRegleVerificationInfosProf ReglesVerificationInfosProf[NombreVerificateursInfosProfesseur] = {
    {&RInfosProf::Professeur, "Professeur", "PROFESSEUR", nullptr},
    {&RInfosProf::Ville, "Ville", "VILLE", "Affectation Ville par defaut pour le InfosProfesseur "},
    {&RInfosProf::Pays, "Pays", "PAYS", "Affectation pays par defaut pour le InfosProfesseur "},
    {&RInfosProf::Grade, "Grade", "GRADE", "Affectation grade pour défaut pour le InfosProfesseur "},
    {&RInfosProf::ModaliteAffectation, "ModaliteAffectation", "MODALITEAFFECTATION",
     "Affectation ModaliteAffectation pour défaut pour le InfosProfesseur "},
    {&RInfosProf::ModaliteService, "ModaliteService", "MODALITESERVICE",
     "Affectation ModaliteService pour défaut pour le InfosProfesseur "},
    {&RInfosProf::FonctionProf, "FonctionProf", "FONCTIONPROF",
     "Affectation FonctionProf pour défaut pour le InfosProfesseur "},
    {&RInfosProf::NatureSupport, "NatureSupport", "NATURESUPPORT",
     "Affectation NatureSupport pour défaut pour le InfosProfesseur "},
    {&RInfosProf::Discipline, "Discipline", "DISCIPLINE",
     "Affectation discipline par défaut pour le InfosProfesseur "},
};

bool VivantInfosProf(INetBaseTables& base, const char* table, std::uint32_t numero) {
    TNetXi* t = base.TableXi(QString::fromLatin1(table));
    return t != nullptr && t->Handle() != nullptr && numero != 0 && t->Handle()->XiExiste(numero);
}

} // namespace

IResultat TVerificateurInfosProfesseur::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetInfosProfesseur&>(*Table());
    const TRegleVerificationInfosProf& regle = ReglesVerificationInfosProf[regle_];
    const RInfosProf a = t.Courant();
    const std::uint32_t n = a.*regle.Champ;
    bool correct = false;
    if (regle_ == 0) {
        auto* profs = dynamic_cast<TNetProfesseur*>(t.Base().TableXi(QStringLiteral("PROFESSEUR")));
        correct = profs != nullptr && profs->ProfesseurExiste(n) && n != profs->NumeroDeProfesseurParDefaut();
    } else {
        const bool zeroPermis = regle.Champ != &RInfosProf::Discipline;
        correct = (n == 0 && zeroPermis) || VivantInfosProf(t.Base(), regle.Table, n);
    }
    if (correct) return {};
    return std::make_shared<TErreur>(
        QStringLiteral("Numero%1 incorrect pour le InfosProfesseur ").arg(QString::fromLatin1(regle.Nom)) +
        t.DumpInfosProfesseurCourant(1, {}, 0, false));
}

IResultat TVerificateurInfosProfesseur::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetInfosProfesseur&>(*Table());
    const TRegleVerificationInfosProf& regle = ReglesVerificationInfosProf[regle_];
    const std::uint32_t numero = NumeroCourant();
    const QString dump = t.DumpInfosProfesseurCourant(1, {}, 0, false);
    if (regle.Correction != nullptr && options.NombreCorrections == 1) {
        std::uint32_t defaut = 0;
        if (regle.Champ == &RInfosProf::Discipline)
            if (TNetDiscipline* d = TableDiscipline(t.Base())) defaut = d->NumeroDisciplineVide();
        // A refused repair is not reported as made: the record is deleted at once.
        const IResultat ecrit = OrdresInfosProfesseur(t).Modifier(regle.Champ, defaut, ModeFaire)->Executer();
        t.Handle()->XiLire(numero);
        if (!EstEchec(ecrit)) return std::make_shared<TErreur>(QString::fromUtf8(regle.Correction) + dump);
    }
    options.Arret = true;
    IResultatParCode resultat;
    const bool supprime = SupprimerInfosProfesseur(t, resultat);
    return std::make_shared<TErreur>((supprime
                                          ? QStringLiteral("Suppression de l'InfosProfesseur")
                                          : QStringLiteral("Suppression impossible pour l'InfosProfesseur")) +
                                     dump);
}

std::shared_ptr<const TDescriptionTable> DescriptionInfosProfesseur() {
    static const auto description = [] {
        TDeclarationTable<RInfosProf> t(QStringLiteral("INFOSPROFESSEUR"),
                                        QStringLiteral("TNetInfosProfesseur"));
        TOptionsReference obligatoire;
        obligatoire.Obligatoire = true;
        t.Reference(QStringLiteral("Professeur"), &RInfosProf::Professeur, QStringLiteral("PROFESSEUR"),
                    obligatoire)
            .Champ(QStringLiteral("NomJeuneFille"), &RInfosProf::NomJeuneFille)
            .Champ(QStringLiteral("Adresse1"), &RInfosProf::Adresse1)
            .Champ(QStringLiteral("Adresse2"), &RInfosProf::Adresse2)
            .Champ(QStringLiteral("Adresse3"), &RInfosProf::Adresse3)
            .Champ(QStringLiteral("Adresse4"), &RInfosProf::Adresse4)
            .Champ(QStringLiteral("CodePostal"), &RInfosProf::CodePostal)
            .Reference(QStringLiteral("Ville"), &RInfosProf::Ville, QStringLiteral("VILLE"))
            .Reference(QStringLiteral("Pays"), &RInfosProf::Pays, QStringLiteral("PAYS"))
            .Champ(QStringLiteral("NumeroTel1"), &RInfosProf::NumeroTel1)
            .Champ(QStringLiteral("NumeroTel2"), &RInfosProf::NumeroTel2)
            .Reference(QStringLiteral("Grade"), &RInfosProf::Grade, QStringLiteral("GRADE"))
            .Champ(QStringLiteral("EchelonGrade"), &RInfosProf::EchelonGrade)
            .Reference(QStringLiteral("ModaliteAffectation"), &RInfosProf::ModaliteAffectation,
                       QStringLiteral("MODALITEAFFECTATION"))
            .Reference(QStringLiteral("ModaliteService"), &RInfosProf::ModaliteService,
                       QStringLiteral("MODALITESERVICE"))
            .Reference(QStringLiteral("FonctionProf"), &RInfosProf::FonctionProf,
                       QStringLiteral("FONCTIONPROF"))
            .Reference(QStringLiteral("NatureSupport"), &RInfosProf::NatureSupport,
                       QStringLiteral("NATURESUPPORT"))
            .Reference(QStringLiteral("Discipline"), &RInfosProf::Discipline, QStringLiteral("DISCIPLINE"),
                       obligatoire)
            .Champ(QStringLiteral("Support"), &RInfosProf::Support)
            .Date(QStringLiteral("DateGrade"), &RInfosProf::DateGrade)
            .Date(QStringLiteral("DateAffectation"), &RInfosProf::DateAffectation)
            .Date(QStringLiteral("DateInspection"), &RInfosProf::DateInspection)
            .Octets(QStringLiteral("Login"), &RInfosProf::Login)
            .Octets(QStringLiteral("MotDePasseInternet"), &RInfosProf::MotDePasseInternet)
            .Champ(QStringLiteral("MasquerMDPInternet"), &RInfosProf::MasquerMDPInternet);
        // Index 2: one record per teacher; 3: one teacher per login, case ignored.
        t.Index(true, {t.Cle(&RInfosProf::Professeur)});
        t.Index(true, {t.Cle(&RInfosProf::Login, ComparerChampsCodes, 0)});
        for (int regle = 0; regle < NombreVerificateursInfosProfesseur; ++regle)
            t.Verificateur<TVerificateurInfosProfesseur>(regle);
        t.FormatCourantCompact();

        // Tried in this order: the first whose version condition holds reads the file.
        ReferencesAnciennesInfosProf(t.FormatAncien(QStringLiteral("TNetInfosProfesseurAvant1300"),
                                                    VersionInferieureA(13, 0, 0, 0, 1), 240)
                                         .Champ(&RInfosProf::Ident, 0)
                                         .Champ(&RInfosProf::Professeur, 4)
                                         .ChaineAnsi(&RInfosProf::NomJeuneFille, 8, 30)
                                         .ChaineAnsi(&RInfosProf::CodePostal, 100, 5)
                                         .ChaineAnsi(&RInfosProf::NumeroTel1, 137, 20)
                                         .ChaineAnsi(&RInfosProf::NumeroTel2, 158, 20),
                                     180)
            .RegleLecture([](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                             IResultat&) {
                auto* a = reinterpret_cast<RInfosProf*>(memoire);
                // One address of 60 characters: 30 and 30 on the first two lines.
                const QString adresse = ChaineAnsiInfosProf(fichier, 39, 60);
                a->Adresse1 = TypeChaineCourte32(adresse.left(30));
                a->Adresse2 = TypeChaineCourte32(adresse.size() > 30 ? adresse.mid(30, 30) : QString());
                // The town by its name: found or created.
                const QString ville = ChaineAnsiInfosProf(fichier, 106, 30);
                TNetVille* villes = TableVille(table.Base());
                a->Ville =
                    villes != nullptr && !ville.isEmpty() ? villes->NumeroVilleObtenue(ville, QString()) : 0;
                a->Pays = 0;
                LoginProvisoireInfosProf(*a);
            });
        Corps1400InfosProf(t.FormatAncien(QStringLiteral("TNetInfosProfesseurAvant1400"),
                                          VersionInferieureA(14, 0, 0, 0, 1), 288))
            .RegleLecture([](TNetXi&, const unsigned char*, unsigned char* memoire, int, IResultat&) {
                LoginProvisoireInfosProf(*reinterpret_cast<RInfosProf*>(memoire));
            });
        Corps1400InfosProf(t.FormatAncien(QStringLiteral("TNetInfosProfesseurAvant1500"),
                                          VersionInferieureA(14, 0, 99, 0, 4), 344))
            .Champ(&RInfosProf::MasquerMDPInternet, 342)
            .RegleLecture([](TNetXi&, const unsigned char* fichier, unsigned char* memoire, int, IResultat&) {
                auto* a = reinterpret_cast<RInfosProf*>(memoire);
                CodeDepuisAncien(a->Login, AncienBrouilleInfosProf(fichier, 288, 36));
                MotDePasseDepuisAncien(a->MotDePasseInternet, AncienBrouilleInfosProf(fichier, 325, 16));
                a->MasquerMDPInternet = a->MasquerMDPInternet != 0 ? 1 : 0;
            });
        return t.Construire();
    }();
    return description;
}

// ---- Codes ----

QString GenererCode(int longueur, bool sansRepetition, bool avecChiffres, bool avecMinuscules) {
    QString alphabet = QString::fromLatin1(AlphabetMajuscules);
    if (avecChiffres) alphabet += QString::fromLatin1(AlphabetChiffres);
    if (avecMinuscules) alphabet += QString::fromLatin1(AlphabetMinuscules);
    const auto n = static_cast<std::uint32_t>(alphabet.size());
    QRandomGenerator* generateur = QRandomGenerator::system();
    QString code;
    while (code.size() < longueur) {
        QChar c = alphabet.at(int(generateur->bounded(n)));
        if (sansRepetition && int(n) > longueur)
            while (code.contains(c))
                c = alphabet.at(int(generateur->bounded(n)));
        code += c;
    }
    return code;
}

// ---- Table ----

TNetInfosProfesseur::TNetInfosProfesseur(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionInfosProfesseur()), inscription_(HandlesInfosProfesseur, this, slot) {}

TNetInfosProfesseur::~TNetInfosProfesseur() = default;

std::unique_ptr<TNetInfosProfesseur> TNetInfosProfesseur::CreerTable(INetBaseTables& base,
                                                                     const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetInfosProfesseur>(base, slot), version);
}

void TNetInfosProfesseur::InitialiserInfosProfesseur(TArticleInfosProfesseur& article,
                                                     std::uint32_t professeur) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.Professeur = professeur;
    if (TNetDiscipline* d = TableDiscipline(Base())) article.Discipline = d->NumeroDisciplineVide();
    article.Login = GenererLoginNomPrenom(professeur);
    TexteVersMotDePasseBrouille(article.MotDePasseInternet, GenererMotDePasseInternet());
    article.MasquerMDPInternet = 0;
}

bool TNetInfosProfesseur::Existe(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

bool TNetInfosProfesseur::ChercherInfosProfesseur(std::uint32_t professeur) {
    if (Handle() == nullptr) return false;
    Courant().Professeur = professeur;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetInfosProfesseur::LireInfosProfesseurDeProfesseur(std::uint32_t professeur) {
    if (Handle() == nullptr) return false;
    if (ChercherInfosProfesseur(professeur)) return true;
    IResultatParCode resultat;
    return CreerInfosProfesseur(*this, professeur, resultat);
}

std::uint32_t TNetInfosProfesseur::NumeroInfosProfesseurDeProfesseur(std::uint32_t professeur) {
    if (Handle() == nullptr) return 0;
    std::uint32_t numero = 0;
    {
        XiGardeCourant garde(*Handle());
        if (LireInfosProfesseurDeProfesseur(professeur)) numero = Handle()->XiNumeroCourant();
    }
    return numero;
}

std::vector<std::uint32_t> TNetInfosProfesseur::ListerDe(std::uint32_t decalage, std::uint32_t numero) const {
    std::vector<std::uint32_t> liste;
    if (Handle() == nullptr || decalage + 4 > sizeof(RInfosProf)) return liste;
    for (std::uint32_t n : Handle()->XiListerNumeros(0)) {
        RInfosProf a;
        if (!LireArticle(n, a)) continue;
        std::uint32_t valeur = 0;
        std::memcpy(&valeur, reinterpret_cast<const unsigned char*>(&a) + decalage, 4);
        if (valeur == numero) liste.push_back(n);
    }
    return liste;
}

bool TNetInfosProfesseur::PourChaqueInfosProfesseurDe(std::uint32_t decalage, std::uint32_t numero,
                                                      const std::function<bool()>& action) {
    return Handle() != nullptr && ParcourirNumeros(*Handle(), ListerDe(decalage, numero), action);
}

// ---- Logins ----

QString TNetInfosProfesseur::BaseLogin(const QString& nom, const QString& prenom, std::uint32_t mode) {
    const auto nettoyer = [](const QString& s) {
        QString r = s.toUpper();
        r.remove(QLatin1Char('-'))
            .remove(QLatin1Char('_'))
            .remove(QLatin1Char(','))
            .remove(QLatin1Char('\''));
        return r;
    };
    const QString n = nettoyer(nom);
    const QString p = nettoyer(prenom);
    QString base;
    if (mode == ModeLoginAbrege)
        base = n.left(3) + p.left(2);
    else
        base = n.size() >= 5 ? n : n + p.left(5 - int(n.size()));
    while (base.size() < 5)
        base += QChar(u'0' + char16_t(QRandomGenerator::system()->bounded(9u)));
    return base;
}

bool TNetInfosProfesseur::LoginUtiliseParAutreProfesseur(const QString& login, std::uint32_t professeur) {
    if (Handle() == nullptr) return false;
    RInfosProf cle{};
    TexteVersCode(cle.Login, login);
    for (std::uint32_t n : Handle()->XiListerNumerosCle(3, &cle)) {
        RInfosProf a;
        if (LireArticle(n, a) && a.Professeur != professeur) return true;
    }
    return false;
}

TypeIdentifiantCrypte TNetInfosProfesseur::GenererLogin(std::uint32_t professeur, std::uint32_t mode) {
    QString login;
    if (mode == ModeLoginNomPrenom || mode == ModeLoginAbrege) {
        QString nom, prenom;
        if (auto* profs = dynamic_cast<TNetProfesseur*>(Base().TableXi(QStringLiteral("PROFESSEUR")));
            profs != nullptr && profs->ProfesseurExiste(professeur)) {
            nom = NomDeProfesseur(*profs, professeur);
            prenom = PrenomDeProfesseur(*profs, professeur);
        }
        const QString base = BaseLogin(nom, prenom, mode).left(LongueurMaxCode);
        login = base;
        // The base gives way to the suffix so that every candidate is a distinct login of 32 characters
        // at most.
        for (int i = 1; LoginUtiliseParAutreProfesseur(login, professeur) && i <= 1000; ++i) {
            const QString suffixe = QString::number(i);
            login = base.left(LongueurMaxCode - int(suffixe.size())) + suffixe;
        }
    } else {
        login = GenererCode(5, true, false, false);
        for (int i = 0; LoginUtiliseParAutreProfesseur(login, professeur) && i < 1000; ++i)
            login = GenererCode(5, true, false, false);
    }
    return CodeDepuisTexte(login);
}

std::uint32_t TNetInfosProfesseur::ProfesseurDeLogin(const QString& login, TypeMotDePasseCrypte& motDePasse) {
    if (Handle() == nullptr || login.trimmed().isEmpty()) return 0;
    RInfosProf cle{};
    TexteVersCode(cle.Login, login);
    const std::uint32_t n = Handle()->XiNumeroCle(3, &cle);
    RInfosProf a;
    if (n == 0 || !LireArticle(n, a)) return 0;
    motDePasse = a.MotDePasseInternet;
    return a.Professeur;
}

std::uint32_t TNetInfosProfesseur::IdentifierProfesseur(const QString& login, const QString& motDePasse) {
    TypeMotDePasseCrypte champ{};
    const std::uint32_t professeur = ProfesseurDeLogin(login, champ);
    if (professeur == 0 || EstMotDePasseVide(champ) || motDePasse.isEmpty()) {
        // As long as a real check, so that the answer's delay does not tell which logins exist.
        static const TypeMotDePasseCrypte leurre = MotDePasseDepuisTexte(GenererMotDePasseInternet());
        VerifierMotDePasse(leurre, motDePasse);
        return 0;
    }
    return VerifierMotDePasse(champ, motDePasse) ? professeur : 0;
}

QString TNetInfosProfesseur::GenererMotDePasseInternet() {
    return GenererCode(LongueurMotDePasseInternet, true, true, false);
}

QString TNetInfosProfesseur::LoginDe(std::uint32_t numero) const {
    RInfosProf a;
    return Existe(numero) && LireArticle(numero, a) ? CodeVersTexte(a.Login) : QString();
}

QString TNetInfosProfesseur::MotDePasseInternetAffiche(const TArticleInfosProfesseur& article) const {
    if (article.MasquerMDPInternet != 0 || EstMotDePasseHache(article.MotDePasseInternet))
        return QStringLiteral("*****");
    return MotDePasseVersTexte(article.MotDePasseInternet);
}

QString TNetInfosProfesseur::TexteSupport(std::uint8_t support) {
    switch (support) {
    case 0:
        return QStringLiteral("Principal");
    case 1:
        return QStringLiteral("Secondaire");
    case 2:
        return QStringLiteral("Gelé");
    default:
        return QStringLiteral("??");
    }
}

std::uint8_t TNetInfosProfesseur::SupportDeTexte(const QString& texte) {
    const auto egal = [&](const char* s) {
        return texte.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    };
    if (egal("P") || egal("Principal")) return 0;
    if (egal("S") || egal("Secondaire")) return 1;
    return 2;
}

QString TNetInfosProfesseur::DumpInfosProfesseurCourant(TChampsDumpInfosProfesseur champs,
                                                        const QString& suffixe, int indentation,
                                                        bool idents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("InfosProfesseur"), indentation);
    const RInfosProf a = Courant();
    const auto reference = [&](const char* table, std::uint32_t n) -> std::uint32_t {
        if (!idents || n == 0) return n;
        TNetXi* t = Base().TableXi(QString::fromLatin1(table));
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(n, ident) ? ident : 0;
    };
    if (champs != 0) {
        s += QStringLiteral(" :");
        for (int i = 0; i <= 23; ++i) {
            if ((champs & (1u << i)) == 0) continue;
            QString p;
            switch (i) {
            case 0:
                p = QStringLiteral("N°%1;").arg(Handle()->XiNumeroCourant());
                break;
            case 1:
                p = QStringLiteral("Ident = %1;").arg(a.Ident);
                break;
            case 2:
                p = QStringLiteral("Professeur = %1;").arg(reference("PROFESSEUR", a.Professeur));
                break;
            case 3:
                p = QStringLiteral("NomJeuneFille = '%1';").arg(a.NomJeuneFille.VersChaine());
                break;
            case 4:
            case 5:
            case 6:
            case 7: {
                const TypeChaineCourte32* adresses[] = {&a.Adresse1, &a.Adresse2, &a.Adresse3, &a.Adresse4};
                p = QStringLiteral("Adresse%1 = '%2';").arg(i - 3).arg(adresses[i - 4]->VersChaine());
                break;
            }
            case 8:
                p = QStringLiteral("CodePostal = '%1';").arg(a.CodePostal.VersChaine());
                break;
            case 9: {
                TNetVille* v = TableVille(Base());
                p = QStringLiteral("Ville = '%1';")
                        .arg(v != nullptr ? v->LibelleDeVille(a.Ville) : QString());
                break;
            }
            case 10: {
                TNetPays* t = TablePays(Base());
                p = QStringLiteral("Pays = %1;").arg(t != nullptr ? t->NomDePays(a.Pays) : QString());
                break;
            }
            case 11:
                p = QStringLiteral("NumeroTel1 = '%1';").arg(a.NumeroTel1.VersChaine());
                break;
            case 12:
                p = QStringLiteral("NumeroTel2 = '%1';").arg(a.NumeroTel2.VersChaine());
                break;
            case 13:
                p = QStringLiteral("Grade = %1;").arg(reference("GRADE", a.Grade));
                break;
            case 14:
                p = QStringLiteral("EchelonGrade = %1;").arg(a.EchelonGrade);
                break;
            case 15:
                p = QStringLiteral("ModaliteAffectation = %1;")
                        .arg(reference("MODALITEAFFECTATION", a.ModaliteAffectation));
                break;
            case 16:
                p = QStringLiteral("ModaliteService = %1;")
                        .arg(reference("MODALITESERVICE", a.ModaliteService));
                break;
            case 17:
                p = QStringLiteral("FonctionProf = %1;").arg(reference("FONCTIONPROF", a.FonctionProf));
                break;
            case 18:
                p = QStringLiteral("NatureSupport = %1;").arg(reference("NATURESUPPORT", a.NatureSupport));
                break;
            case 19:
                p = QStringLiteral("Discipline = %1;").arg(reference("DISCIPLINE", a.Discipline));
                break;
            case 20:
                p = QStringLiteral("Support = %1;").arg(TexteSupport(a.Support));
                break;
            case 21:
                p = QStringLiteral("DateGrade = %1;").arg(TexteDateCourte(a.DateGrade));
                break;
            case 22:
                p = QStringLiteral("DateAffectation = %1;").arg(TexteDateCourte(a.DateAffectation));
                break;
            default:
                p = QStringLiteral("DateInspection = %1;").arg(TexteDateCourte(a.DateInspection));
                break;
            }
            s += QLatin1Char(' ') + p;
        }
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

IResultat TNetInfosProfesseur::FaireApresChargementTable() {
    IResultat r = TNetTableEntite::FaireApresChargementTable();
    if (Handle() == nullptr) return r;
    // Layouts 1 (before 13) and 2 (before 14) had no login: the provisional ones are replaced.
    const bool sansLogin = FormatLu() == 1 || FormatLu() == 2;
    XiGardeCourant garde(*Handle());
    for (std::uint32_t n : Handle()->XiListerNumeros(0)) {
        RInfosProf a;
        if (!LireArticle(n, a)) continue;
        bool modifie = false;
        if (sansLogin) {
            // The provisional login is the record's own until the new one is written.
            a.Login = GenererLoginNomPrenom(a.Professeur);
            TexteVersMotDePasseBrouille(a.MotDePasseInternet, GenererMotDePasseInternet());
            a.MasquerMDPInternet = 0;
            modifie = true;
        } else if (a.MasquerMDPInternet != 0 && !EstMotDePasseHache(a.MotDePasseInternet)) {
            modifie = MigrerMotDePasse(a.MotDePasseInternet);
        }
        if (modifie) ModifierArticle(n, a);
    }
    return r;
}

IResultat TNetInfosProfesseur::DecalerDatesInfosProfesseur(int annees) {
    RInfosProf a = Courant();
    TDecalageDatesBase::DecalerDate(a.DateGrade, annees, true);
    TDecalageDatesBase::DecalerDate(a.DateAffectation, annees, true);
    TDecalageDatesBase::DecalerDate(a.DateInspection, annees, true);
    return ModifierArticle(Handle()->XiNumeroCourant(), a);
}
