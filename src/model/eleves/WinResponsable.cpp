#include "model/eleves/WinResponsable.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/NumerosDePlage.h"
#include "database/Verificateurs.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/ListeCodee.h"
#include "model/eleves/OrdresZEF_Responsable.h"
#include "model/eleves/WinCivilite.h"
#include "model/eleves/WinResponsablesEleve.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>
#include <cstring>

THandlesTable<TNetResponsable> HandlesResponsable{};

TNetResponsable* ResponsablesBaseCourante() {
    return TableDeSlot(HandlesResponsable, NumeroBaseCourante());
}

TNetResponsable* TableResponsable(INetBaseTables& base) {
    return dynamic_cast<TNetResponsable*>(base.TableXi(QStringLiteral("RESPONSABLE")));
}

namespace {

bool PreteResponsable(const TNetResponsable* t) {
    return t != nullptr && t->Handle() != nullptr;
}

bool& GestionCiviliteResponsables() {
    static bool active = true;
    return active;
}

std::function<std::int32_t()>& TirageIdPrvResponsable() {
    static std::function<std::int32_t()> tirage;
    return tirage;
}

const QString TexteCiviliteInexistanteResponsable = QStringLiteral("Civilite inexistante");

// An older scrambled password at `decalage` (16 bytes: a salt and 12 characters) as the stored form:
// the built-in pass phrase reads as no password, any other text is hashed at once.
void LireMotDePasseAncienResponsable(const unsigned char* fichier, std::uint32_t decalage,
                                     TArticleResponsable& article) {
    const QByteArray ancien(reinterpret_cast<const char*>(fichier + decalage), 16);
    MotDePasseDepuisAncien(article.MotDePasse, ancien);
    MigrerMotDePasse(article.MotDePasse);
}

// The civility is required: a file record without one (ident 0) is reported. `motDePasse` (older
// layouts) is the offset of the 16-byte password; files older than 13 keep no situation nor
// profession; layouts without IdPrv give -1.
TRegleLecture RegleLectureResponsable(std::uint32_t decalageCivilite, int motDePasse, bool sansSituation,
                                      bool sansIdPrv) {
    return
        [=](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int, IResultat& resultat) {
            auto* a = reinterpret_cast<TArticleResponsable*>(memoire);
            if (qFromLittleEndian<std::uint32_t>(fichier + decalageCivilite) == 0)
                table.ErreurDeserialisation(resultat, TexteCiviliteInexistanteResponsable);
            if (motDePasse >= 0) {
                LireMotDePasseAncienResponsable(fichier, std::uint32_t(motDePasse), *a);
            } else if (!EstMotDePasseVide(a->MotDePasse) && !EstMotDePasseHache(a->MotDePasse)) {
                // A reversible form is never kept: hashed as it is read.
                MigrerMotDePasse(a->MotDePasse);
            }
            if (sansSituation) {
                a->Situation = 0;
                a->Profession = 0;
            }
            if (sansIdPrv) a->IdPrv = -1;
        };
}

// The fields every older layout holds at the same place.
TDeclarationFormat<TArticleResponsable> DebutAncienResponsable(TDeclarationFormat<TArticleResponsable> f,
                                                               int adresse) {
    f.Champ(&TArticleResponsable::Ident, 0)
        .ChaineAnsi(&TArticleResponsable::Nom, 4, 20)
        .ChaineAnsi(&TArticleResponsable::Prenoms, 25, 25)
        .ChaineAnsi(&TArticleResponsable::Adresse1, 51, adresse);
    return f;
}

// Versions below 13: two address lines of 25 characters, no country; situation and profession read
// (their idents looked up) then dropped.
TDeclarationFormat<TArticleResponsable> Corps240Responsable(TDeclarationFormat<TArticleResponsable> f) {
    DebutAncienResponsable(f, 25)
        .ChaineAnsi(&TArticleResponsable::Adresse2, 77, 25)
        .ChaineAnsi(&TArticleResponsable::CodePostal, 103, 5)
        .Champ(&TArticleResponsable::Ville, 112)
        .ChaineAnsi(&TArticleResponsable::EMail, 116, 50)
        .Champ(&TArticleResponsable::SeulResponsable, 167)
        .Champ(&TArticleResponsable::DestinataireBulletin, 168)
        .ChaineAnsi(&TArticleResponsable::Telephone, 185, 20)
        .ChaineAnsi(&TArticleResponsable::TelephonePortable, 206, 20);
    return f;
}

// Versions 13 and later: four address lines of 32 characters, the country.
TDeclarationFormat<TArticleResponsable> Corps348Responsable(TDeclarationFormat<TArticleResponsable> f) {
    DebutAncienResponsable(f, 32)
        .ChaineAnsi(&TArticleResponsable::Adresse2, 84, 32)
        .ChaineAnsi(&TArticleResponsable::Adresse3, 117, 32)
        .ChaineAnsi(&TArticleResponsable::Adresse4, 150, 32)
        .ChaineAnsi(&TArticleResponsable::CodePostal, 183, 5)
        .Champ(&TArticleResponsable::Ville, 192)
        .Champ(&TArticleResponsable::Pays, 196)
        .ChaineAnsi(&TArticleResponsable::EMail, 200, 50)
        .Champ(&TArticleResponsable::SeulResponsable, 251)
        .Champ(&TArticleResponsable::DestinataireBulletin, 252)
        .ChaineAnsi(&TArticleResponsable::Telephone, 269, 20)
        .ChaineAnsi(&TArticleResponsable::TelephonePortable, 290, 20)
        .ChaineAnsi(&TArticleResponsable::AutreTelephone, 311, 20)
        .Champ(&TArticleResponsable::Civilite, 332)
        .Champ(&TArticleResponsable::AvecSMS, 344);
    return f;
}

// Versions 14 to below 14.0.99: situation, profession, children and the two flags.
TDeclarationFormat<TArticleResponsable> Corps360Responsable(TDeclarationFormat<TArticleResponsable> f) {
    Corps348Responsable(f)
        .Champ(&TArticleResponsable::Situation, 336)
        .Champ(&TArticleResponsable::Profession, 340)
        .Champ(&TArticleResponsable::NbEnfantsACharge, 348)
        .Champ(&TArticleResponsable::NbEnfantsACharge2ndDeg, 352)
        .Champ(&TArticleResponsable::EstDelegue, 356)
        .Champ(&TArticleResponsable::AdressePrivee, 357);
    return f;
}

} // namespace

void DefinirTirageIdPrvResponsable(std::function<std::int32_t()> tirage) {
    TirageIdPrvResponsable() = std::move(tirage);
}

void DefinirGestionCiviliteResponsables(bool active) {
    GestionCiviliteResponsables() = active;
}

std::shared_ptr<const TDescriptionTable> DescriptionResponsable() {
    static const auto description = [] {
        using A = TArticleResponsable;
        TDeclarationTable<A> t(QStringLiteral("RESPONSABLE"), QStringLiteral("TNetResponsable"));
        t.Champ(QStringLiteral("Nom"), &A::Nom)
            .Champ(QStringLiteral("Prenoms"), &A::Prenoms)
            .Champ(QStringLiteral("Adresse1"), &A::Adresse1)
            .Champ(QStringLiteral("Adresse2"), &A::Adresse2)
            .Champ(QStringLiteral("Adresse3"), &A::Adresse3)
            .Champ(QStringLiteral("Adresse4"), &A::Adresse4)
            .Champ(QStringLiteral("CodePostal"), &A::CodePostal)
            .Reference(QStringLiteral("Ville"), &A::Ville, QStringLiteral("VILLE"))
            .Reference(QStringLiteral("Pays"), &A::Pays, QStringLiteral("PAYS"))
            .Champ(QStringLiteral("EMail"), &A::EMail)
            .Champ(QStringLiteral("SeulResponsable"), &A::SeulResponsable)
            .Champ(QStringLiteral("DestinataireBulletin"), &A::DestinataireBulletin)
            .Octets(QStringLiteral("MotDePasse"), &A::MotDePasse)
            .Champ(QStringLiteral("Telephone"), &A::Telephone)
            .Champ(QStringLiteral("TelephonePortable"), &A::TelephonePortable)
            .Champ(QStringLiteral("AutreTelephone"), &A::AutreTelephone)
            // Required in the file (see RegleLectureResponsable), yet the civility order accepts 0.
            .Reference(QStringLiteral("Civilite"), &A::Civilite, QStringLiteral("CIVILITE"))
            .Reference(QStringLiteral("Situation"), &A::Situation, QStringLiteral("SITUATION"))
            .Reference(QStringLiteral("Profession"), &A::Profession, QStringLiteral("PROFESSION"))
            .Champ(QStringLiteral("AvecSMS"), &A::AvecSMS)
            .Champ(QStringLiteral("NbEnfantsACharge"), &A::NbEnfantsACharge)
            .Champ(QStringLiteral("NbEnfantsACharge2ndDeg"), &A::NbEnfantsACharge2ndDeg)
            .Champ(QStringLiteral("EstDelegue"), &A::EstDelegue)
            .Champ(QStringLiteral("AdressePrivee"), &A::AdressePrivee)
            .Champ(QStringLiteral("IdPrv"), &A::IdPrv);
        // Index 2: the key of a person, letter case ignored.
        t.Index(true, {t.Cle(&A::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte<20>)),
                       t.Cle(&A::Prenoms, ComparerChainesCourtes, sizeof(TypeChaineCourte<25>)),
                       t.Cle(&A::Adresse1, ComparerChainesCourtes, sizeof(TypeChaineCourte<32>)),
                       t.Cle(&A::Civilite)});
        t.Index(false, {t.Cle(&A::Ville)});
        t.Index(false, {t.Cle(&A::IdPrv)});
        t.FormatCourantCompact()
            .RegleLecture(RegleLectureResponsable(640, -1, false, false))
            .RegleEcriture(
                [](TNetXi& table, const unsigned char* memoire, unsigned char*, std::uint32_t, IResultat& r) {
                    if (reinterpret_cast<const A*>(memoire)->Civilite == 0)
                        table.ErreurSerialisation(r, TexteCiviliteInexistanteResponsable);
                });
        Corps240Responsable(t.FormatAncien(QStringLiteral("TNetResponsableAvant1200"),
                                           VersionInferieureA(12, 0, 0, 0, 1), 240))
            .Champ(&A::Civilite, 228)
            .Champ(&A::Situation, 232)
            .Champ(&A::Profession, 236)
            .RegleLecture(RegleLectureResponsable(228, 169, true, true));
        Corps240Responsable(t.FormatAncien(QStringLiteral("TNetResponsableAvant1300"),
                                           VersionInferieureA(13, 0, 0, 0, 1), 264))
            .ChaineAnsi(&A::AutreTelephone, 227, 20)
            .Champ(&A::Civilite, 248)
            .Champ(&A::Situation, 252)
            .Champ(&A::Profession, 256)
            .Champ(&A::AvecSMS, 260)
            .RegleLecture(RegleLectureResponsable(248, 169, true, true));
        Corps348Responsable(t.FormatAncien(QStringLiteral("TNetResponsableAvant1400"),
                                           VersionInferieureA(14, 0, 0, 0, 1), 348))
            .RegleLecture(RegleLectureResponsable(332, 253, false, true));
        Corps360Responsable(t.FormatAncien(QStringLiteral("TNetResponsableAvant1402"),
                                           VersionInferieureA(14, 0, 2, 0, 3), 360))
            .RegleLecture(RegleLectureResponsable(332, 253, false, true));
        Corps360Responsable(t.FormatAncien(QStringLiteral("TNetResponsableAvant1500"),
                                           VersionInferieureA(14, 0, 99, 0, 4), 364))
            .Champ(&A::IdPrv, 360)
            .RegleLecture(RegleLectureResponsable(332, 253, false, false));
        t.Verificateur<TVerificateurCiviliteDeResponsable>()
            .Verificateur<TVerificateurVilleDeResponsable>()
            .Verificateur<TVerificateurProfessionDeResponsable>()
            .Verificateur<TVerificateurSituationDeResponsable>()
            .Verificateur<TVerificateurPaysDeResponsable>()
            .Verificateur<TVerificateurClesUniquesDeResponsableSansTrim>();
        return t.Construire();
    }();
    return description;
}

TNetResponsable::TNetResponsable(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionResponsable()), inscription_(HandlesResponsable, this, slot) {}

TNetResponsable::~TNetResponsable() = default;

std::unique_ptr<TNetResponsable> TNetResponsable::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetResponsable>(base, slot), version);
}

std::uint32_t TNetResponsable::CiviliteParDefautResponsable() {
    TNetCivilite* civilites = TableCivilite(Base());
    return civilites != nullptr && civilites->Handle() != nullptr ? civilites->NumeroCiviliteVide() : 0;
}

void TNetResponsable::InitialiserArticleResponsable(TArticleResponsable& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.Civilite = CiviliteParDefautResponsable();
    article.IdPrv = -1;
}

bool TNetResponsable::ResponsableExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetResponsable::ChercherResponsableParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetResponsable::ChercherResponsableParCle(const TypeChaineCourte<20>& nom,
                                                const TypeChaineCourte<25>& prenoms,
                                                const TypeChaineCourte<32>& adresse1,
                                                std::uint32_t civilite) {
    Courant().Nom = nom;
    Courant().Prenoms = prenoms;
    Courant().Adresse1 = adresse1;
    Courant().Civilite = civilite;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetResponsable::IdentDeResponsable(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetResponsable::NumeroResponsableDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetResponsable::NombreResponsablesDelegues() {
    if (Handle() == nullptr) return 0;
    std::uint32_t n = 0;
    for (std::uint32_t numero : Handle()->XiListerNumeros(0))
        if (Article(numero).EstDelegue) ++n;
    return n;
}

int TNetResponsable::ListerResponsablesDelegues(std::vector<std::uint32_t>& tableau) {
    tableau.clear();
    if (Handle() == nullptr) return 0;
    for (std::uint32_t numero : Handle()->XiListerNumeros(2))
        if (Article(numero).EstDelegue) tableau.push_back(numero);
    return int(tableau.size());
}

namespace {

int FiltrerResponsables(TNetResponsable& t, std::vector<std::uint32_t>& tableau, int numIndex,
                        std::uint32_t TArticleResponsable::*champ, std::uint32_t valeur) {
    tableau.clear();
    if (t.Handle() == nullptr) return 0;
    for (std::uint32_t n : t.Handle()->XiListerNumeros(numIndex))
        if (t.Article(n).*champ == valeur) tableau.push_back(n);
    return int(tableau.size());
}

} // namespace

int TNetResponsable::ListerResponsablesDeCivilite(std::vector<std::uint32_t>& tableau,
                                                  std::uint32_t civilite) {
    return FiltrerResponsables(*this, tableau, 0, &TArticleResponsable::Civilite, civilite);
}

int TNetResponsable::ListerResponsablesDeVille(std::vector<std::uint32_t>& tableau, std::uint32_t ville) {
    tableau.clear();
    if (Handle() == nullptr) return 0;
    TArticleResponsable cle{};
    cle.Ville = ville;
    tableau = Handle()->XiListerNumerosCle(3, &cle);
    return int(tableau.size());
}

int TNetResponsable::ListerResponsablesDeSituation(std::vector<std::uint32_t>& tableau,
                                                   std::uint32_t situation) {
    return FiltrerResponsables(*this, tableau, 0, &TArticleResponsable::Situation, situation);
}

int TNetResponsable::ListerResponsablesDeProfession(std::vector<std::uint32_t>& tableau,
                                                    std::uint32_t profession) {
    return FiltrerResponsables(*this, tableau, 0, &TArticleResponsable::Profession, profession);
}

int TNetResponsable::ListerResponsablesDePays(std::vector<std::uint32_t>& tableau, std::uint32_t pays) {
    return FiltrerResponsables(*this, tableau, 2, &TArticleResponsable::Pays, pays);
}

std::uint32_t TNetResponsable::UtilisationsResponsable(std::uint32_t verifications) {
    std::uint32_t raisons = 0;
    const std::uint32_t numero = Handle() != nullptr ? Handle()->XiNumeroCourant() : 0;
    if (numero != 0) {
        if ((verifications & (1u << 3)) != 0) {
            std::vector<std::uint32_t> liens;
            if (TNetResponsablesEleve* t = TableResponsablesEleve(Base());
                t != nullptr && t->ListerLiensDeResponsable(liens, numero) > 0)
                raisons |= 1u << 3;
        }
        if ((verifications & (1u << 9)) != 0 && Courant().EstDelegue) raisons |= 1u << 9;
        constexpr std::uint32_t enregistres =
            (1u << 1) | (1u << 2) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 8);
        raisons |= UtilisationsReference(Nom(), Base(), numero, verifications & enregistres);
    }
    utilisations_ = raisons;
    return raisons;
}

namespace {

// The walk over a list the matching Lister routine fills.
bool ParcourirListeResponsables(TNetResponsable& t, std::uint32_t valeur,
                                int (TNetResponsable::*lister)(std::vector<std::uint32_t>&, std::uint32_t),
                                const std::function<bool()>& action) {
    std::vector<std::uint32_t> liste;
    (t.*lister)(liste, valeur);
    return t.Handle() != nullptr && ParcourirNumeros(*t.Handle(), liste, action);
}

// The same for the current record of that table (false without one).
bool ParcourirListeResponsablesCourant(TNetResponsable& t, const char* table,
                                       int (TNetResponsable::*lister)(std::vector<std::uint32_t>&,
                                                                      std::uint32_t),
                                       const std::function<bool()>& action) {
    const std::uint32_t valeur = NumeroCourantDeTable(t.Base(), QString::fromLatin1(table));
    return valeur != 0 && ParcourirListeResponsables(t, valeur, lister, action);
}

} // namespace

bool TNetResponsable::PourChaqueResponsableDeCivilite(std::uint32_t civilite, const TAction& action) {
    return ParcourirListeResponsables(*this, civilite, &TNetResponsable::ListerResponsablesDeCivilite,
                                      action);
}

bool TNetResponsable::PourChaqueResponsableDeVille(std::uint32_t ville, const TAction& action) {
    return ParcourirListeResponsables(*this, ville, &TNetResponsable::ListerResponsablesDeVille, action);
}

bool TNetResponsable::PourChaqueResponsableDeSituation(std::uint32_t situation, const TAction& action) {
    return ParcourirListeResponsables(*this, situation, &TNetResponsable::ListerResponsablesDeSituation,
                                      action);
}

bool TNetResponsable::PourChaqueResponsableDeProfession(std::uint32_t profession, const TAction& action) {
    return ParcourirListeResponsables(*this, profession, &TNetResponsable::ListerResponsablesDeProfession,
                                      action);
}

bool TNetResponsable::PourChaqueResponsableDePays(std::uint32_t pays, const TAction& action) {
    return ParcourirListeResponsables(*this, pays, &TNetResponsable::ListerResponsablesDePays, action);
}

bool TNetResponsable::PourChaqueResponsableDeVilleCourante(const TAction& action) {
    return ParcourirListeResponsablesCourant(*this, "VILLE", &TNetResponsable::ListerResponsablesDeVille,
                                             action);
}

bool TNetResponsable::PourChaqueResponsableDeSituationCourante(const TAction& action) {
    return ParcourirListeResponsablesCourant(*this, "SITUATION",
                                             &TNetResponsable::ListerResponsablesDeSituation, action);
}

bool TNetResponsable::PourChaqueResponsableDeProfessionCourante(const TAction& action) {
    return ParcourirListeResponsablesCourant(*this, "PROFESSION",
                                             &TNetResponsable::ListerResponsablesDeProfession, action);
}

bool TNetResponsable::PourChaqueResponsableDePaysCourant(const TAction& action) {
    return ParcourirListeResponsablesCourant(*this, "PAYS", &TNetResponsable::ListerResponsablesDePays,
                                             action);
}

namespace {

QString LibelleCiviliteResponsable(INetBaseTables& base, std::uint32_t civilite) {
    if (!GestionCiviliteResponsables()) return QString();
    TNetCivilite* civilites = TableCivilite(base);
    return civilites != nullptr && civilites->Handle() != nullptr ? civilites->LibelleDeCivilite(civilite)
                                                                  : QString();
}

} // namespace

QString TNetResponsable::NomCompletDeResponsable(std::uint32_t numero) {
    TArticleResponsable a;
    if (Handle() == nullptr || !LireArticle(numero, a)) return QString();
    return LibelleCiviliteResponsable(Base(), a.Civilite) + QLatin1Char(' ') + a.Prenoms.VersChaine() +
           QLatin1Char(' ') + a.Nom.VersChaine();
}

QString TNetResponsable::NomPrenomsDArticleResponsable(const TArticleResponsable& a) {
    QString s;
    if (a.Civilite != CiviliteParDefautResponsable())
        s = LibelleCiviliteResponsable(Base(), a.Civilite) + QLatin1Char(' ');
    return s + a.Nom.VersChaine() + QLatin1Char(' ') + a.Prenoms.VersChaine();
}

QString TNetResponsable::NomPrenomsDeResponsable(std::uint32_t numero) {
    TArticleResponsable a;
    if (Handle() == nullptr || !LireArticle(numero, a)) return QString();
    return NomPrenomsDArticleResponsable(a);
}

QString TNetResponsable::CiviliteNomDeResponsable(std::uint32_t numero) {
    TArticleResponsable a;
    if (Handle() == nullptr || !LireArticle(numero, a)) return QString();
    return LibelleCiviliteResponsable(Base(), a.Civilite) + QLatin1Char(' ') + a.Nom.VersChaine();
}

QString TNetResponsable::AvecSMSResponsableCourantTexte() {
    return Courant().AvecSMS ? QStringLiteral("OUI") : QStringLiteral("NON");
}

QString TNetResponsable::AdressePriveeResponsableCourantTexte() {
    return Courant().AdressePrivee ? QStringLiteral("OUI") : QStringLiteral("NON");
}

bool TNetResponsable::VerifierClesUniquesResponsables(TOptionsVerification& options) {
    TVerificateurClesUniquesDeResponsableSansTrim verificateur;
    verificateur.AffecterTable(this);
    const IResultat r = VerifierAvec(&options, verificateur);
    return !r;
}

QString TNetResponsable::DumpResponsableCourant(TChampsDumpResponsable champs, const QString& suffixe,
                                                int indentation, bool recursif, bool avecIdents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Responsable"), indentation);
    const TArticleResponsable a = Courant();
    const auto champ = [&](int i) { return (champs & (1u << i)) != 0; };
    const auto reference = [&](const char* table, std::uint32_t numero) -> std::uint32_t {
        if (!avecIdents || numero == 0) return numero;
        TNetXi* t = Base().TableXi(QString::fromLatin1(table));
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(numero, ident) ? ident : 0;
    };
    const auto texte = [&](int i, const char* nom, const QString& valeur) {
        if (champ(i)) s += QStringLiteral(" %1 = '%2';").arg(QString::fromLatin1(nom), valeur);
    };
    const auto booleen = [](bool v) {
        return Traduire(v ? QStringLiteral("WinConst/Vrai") : QStringLiteral("WinConst/Faux"));
    };
    if ((champs & 0x3FFFFFu) != 0) {
        s += QStringLiteral(" :");
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        texte(2, "Nom", a.Nom.VersChaine());
        texte(3, "Prenoms", a.Prenoms.VersChaine());
        texte(4, "Adresse1", a.Adresse1.VersChaine());
        texte(5, "Adresse2", a.Adresse2.VersChaine());
        texte(6, "Adresse3", a.Adresse3.VersChaine());
        texte(7, "Adresse4", a.Adresse4.VersChaine());
        texte(8, "CodePostal", a.CodePostal.VersChaine());
        if (champ(9)) s += QStringLiteral(" Ville = %1;").arg(reference("VILLE", a.Ville));
        if (champ(10)) s += QLatin1Char(' ');
        texte(11, "EMail", a.EMail.VersChaine());
        if (champ(12)) s += QStringLiteral(" Profession = %1;").arg(reference("PROFESSION", a.Profession));
        if (champ(13)) s += QStringLiteral(" Situation = %1;").arg(reference("SITUATION", a.Situation));
        if (champ(14)) s += QStringLiteral(" Civilite = %1;").arg(reference("CIVILITE", a.Civilite));
        if (champ(15)) s += QStringLiteral(" SeulResponsable = %1;").arg(booleen(a.SeulResponsable));
        if (champ(16))
            s += QStringLiteral(" DestinataireBulletin = %1;").arg(booleen(a.DestinataireBulletin));
        // Never shown, not even its stored form: only whether there is one.
        if (champ(17))
            s += QStringLiteral(" MotDePasse = '%1';")
                     .arg(EstMotDePasseVide(a.MotDePasse) ? QString() : QStringLiteral("********"));
        texte(18, "Telephone", a.Telephone.VersChaine());
        texte(19, "TelephonePortable", a.TelephonePortable.VersChaine());
        texte(20, "AutreTelephone", a.AutreTelephone.VersChaine());
        if (champ(21)) s += QStringLiteral(" AvecSMS = %1;").arg(AvecSMSResponsableCourantTexte());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (recursif) {
        const auto dessous = [&](const char* table, std::uint32_t numero) {
            const auto& dump = ServicesTablesRessources().DumpReference;
            const QString d =
                dump ? dump(Base(), QString::fromLatin1(table), numero, indentation + 2, avecIdents)
                     : QString();
            if (!d.isEmpty()) s += QStringLiteral("\r\n") + d;
        };
        if (champ(9) && a.Ville != 0) dessous("VILLE", a.Ville);
        if (champ(12) && a.Profession != 0) dessous("PROFESSION", a.Profession);
        if (champ(13) && a.Situation != 0) dessous("SITUATION", a.Situation);
        if (champ(14)) {
            TNetCivilite* civilites = TableCivilite(Base());
            if (civilites != nullptr && civilites->Handle() != nullptr)
                s += QStringLiteral("\r\n") + civilites->DumpDeCivilite(a.Civilite, 0, {}, indentation + 2);
        }
    }
    return s;
}

QString TNetResponsable::DumpDeResponsable(std::uint32_t numero, TChampsDumpResponsable champs,
                                           const QString& suffixe, bool recursif, bool avecIdents,
                                           int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Responsable"), suffixe, indentation, [&] {
        return DumpResponsableCourant(champs, suffixe, indentation, recursif, avecIdents);
    });
}

IResultat TNetResponsable::SupprimerResponsableEnVerification() {
    const QString dump = DumpResponsableCourant(1, {}, 0, false, false);
    return RapportSuppressionInvalide(
        dump, [&] { return OrdresResponsable(*this).Supprimer(ModeFaire)->Executer(); });
}

// ---- Class-level operations ----

bool TResponsable::ExisteHomonyme(TNetResponsable& table, const TypeChaineCourte<20>& nom,
                                  const TypeChaineCourte<25>& prenoms, std::uint32_t civilite,
                                  const TypeChaineCourte<32>& adresse1) {
    if (table.Handle() == nullptr) return false;
    TArticleResponsable cle{};
    cle.Nom = nom;
    cle.Prenoms = prenoms;
    cle.Civilite = table.CiviliteParDefautResponsable();
    TParcoursXi p;
    table.Handle()->XiParcoursDebutCle(p, 2, &cle);
    const auto majuscules = [](const QString& x) { return x.toUpper(); };
    const QString n = majuscules(nom.VersChaine()), pr = majuscules(prenoms.VersChaine()),
                  ad = majuscules(adresse1.VersChaine());
    const void* adresse = nullptr;
    while (table.Handle()->XiParcoursSuivantAdresse(p, adresse)) {
        const auto& a = *static_cast<const TArticleResponsable*>(adresse);
        if (majuscules(a.Nom.VersChaine()) == n && majuscules(a.Prenoms.VersChaine()) == pr &&
            majuscules(a.Adresse1.VersChaine()) == ad && a.Civilite == civilite)
            return true;
    }
    return false;
}

bool TResponsable::IdPrvLibre(TNetResponsable& table, std::int32_t candidat, std::uint32_t numero) {
    if (table.Handle() == nullptr) return true;
    const auto tenu = [&](std::int32_t valeur) {
        TArticleResponsable cle{};
        cle.IdPrv = valeur;
        for (std::uint32_t n : table.Handle()->XiListerNumerosCle(4, &cle))
            if (n != numero) return true;
        return false;
    };
    if (tenu(candidat)) return false;
    return !(candidat >= 0 && candidat < 100000 && tenu(candidat + 100000));
}

std::int32_t TResponsable::IdPrvExporte(TNetResponsable& table, const TArticleResponsable& article,
                                        std::uint32_t numero, bool enregistrer) {
    const std::int32_t v = article.IdPrv;
    if (std::uint32_t(v) < 100000u) return v;
    std::int64_t c = v == -1 ? std::int64_t(article.Ident) : std::int64_t(v % 100000);
    if (c >= 100000 || c < 0 || !IdPrvLibre(table, std::int32_t(c), numero)) {
        c = -1;
        for (int i = 0; i < 100000; ++i) {
            const auto& tirage = TirageIdPrvResponsable();
            const std::int32_t essai =
                tirage ? tirage() : std::int32_t(QRandomGenerator::global()->bounded(100000));
            if (essai >= 0 && essai < 100000 && IdPrvLibre(table, essai, numero)) {
                c = essai;
                break;
            }
        }
    }
    if (enregistrer && c >= 0 && c < 100000 && c + 100000 != v && table.ResponsableExiste(numero)) {
        XiGardeCourant garde(*table.Handle());
        table.Handle()->XiLire(numero);
        OrdresResponsable(table)
            .Modifier(&TArticleResponsable::IdPrv, std::int32_t(c + 100000), ModeFaire)
            ->Executer();
    }
    return std::int32_t(c);
}

// ---- Lookups of the current base slot ----

bool ResponsableExiste(std::uint32_t Numero) {
    const TNetResponsable* t = ResponsablesBaseCourante();
    return PreteResponsable(t) && t->ResponsableExiste(Numero);
}

std::uint32_t IdentDeResponsable(std::uint32_t Numero) {
    const TNetResponsable* t = ResponsablesBaseCourante();
    return PreteResponsable(t) ? t->IdentDeResponsable(Numero) : 0;
}

std::uint32_t NumeroResponsableDIdent(std::uint32_t Ident) {
    const TNetResponsable* t = ResponsablesBaseCourante();
    return PreteResponsable(t) ? t->NumeroResponsableDIdent(Ident) : 0;
}

// ---- Verifiers ----

namespace {

QString DumpNumeroResponsable(TNetResponsable& t) {
    return t.DumpResponsableCourant(1, {}, 0, false, false);
}

struct TRegleReferenceResponsable {
    std::uint32_t TArticleResponsable::*Champ;
    const char* Table;
    const char* Nom; // in the messages
    bool ZeroAdmis;
};

const TRegleReferenceResponsable& RegleReferenceResponsable(int champ) {
    static const TRegleReferenceResponsable regles[] = {
        {&TArticleResponsable::Civilite, "CIVILITE", "NumeroCivilite", false},
        {&TArticleResponsable::Ville, "VILLE", "NumeroVille", true},
        {&TArticleResponsable::Profession, "PROFESSION", "NumeroProfession", true},
        {&TArticleResponsable::Situation, "SITUATION", "NumeroSituation", true},
        {&TArticleResponsable::Pays, "PAYS", "NumeroPays", true},
    };
    return regles[champ - 1];
}

// The correcting option runs the repair on the current record; any other deletes it.
IResultat ReparerResponsable(TNetResponsable& t, TOptionsVerificationArticle& options,
                             const std::function<IResultat()>& reparation, const QString& texte) {
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.SupprimerResponsableEnVerification();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumeroResponsable(t);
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

template <int N> TypeChaineCourte<N> RogneResponsable(const TypeChaineCourte<N>& s) {
    return TypeChaineCourte<N>(SansBlancsExterieurs(s.VersChaine()));
}

template <int N> TypeChaineCourte<N> SuffixeeResponsable(const TypeChaineCourte<N>& s, int i) {
    return TypeChaineCourte<N>(SansBlancsExterieurs(s.VersChaine()) + QStringLiteral("_%1").arg(i));
}

} // namespace

IResultat TVerificateurReferenceResponsable::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetResponsable&>(*Table());
    const TRegleReferenceResponsable& regle = RegleReferenceResponsable(champ_);
    std::uint32_t n = t.Courant().*regle.Champ;
    if (regle.ZeroAdmis) {
        // Read again: an earlier repair may have deleted the record.
        TArticleResponsable a;
        if (!t.LireArticle(t.Handle()->XiNumeroCourant(), a)) return {};
        n = a.*regle.Champ;
        if (n == 0) return {};
    }
    if (ArticleVivant(t.Base(), QString::fromLatin1(regle.Table), n)) return {};
    return std::make_shared<TErreur>(QString::fromLatin1(regle.Nom) +
                                     QStringLiteral(" incorrect pour le Responsable ") +
                                     DumpNumeroResponsable(t));
}

IResultat TVerificateurReferenceResponsable::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetResponsable&>(*Table());
    const TRegleReferenceResponsable& regle = RegleReferenceResponsable(champ_);
    return ReparerResponsable(
        t, options,
        [&t, &regle] {
            const std::uint32_t defaut = regle.ZeroAdmis ? 0 : t.CiviliteParDefautResponsable();
            return OrdresResponsable(t).Modifier(regle.Champ, defaut, ModeFaire)->Executer();
        },
        QStringLiteral("Correction ") + QString::fromLatin1(regle.Nom) +
            QStringLiteral(" pour le Responsable "));
}

IResultat TVerificateurClesUniquesDeResponsableSansTrim::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetResponsable&>(*Table());
    const TArticleResponsable a = t.Courant();
    if (RogneResponsable(a.Nom) == a.Nom && RogneResponsable(a.Prenoms) == a.Prenoms &&
        RogneResponsable(a.Adresse1) == a.Adresse1)
        return {};
    const bool existe = TResponsable::ExisteHomonyme(t, RogneResponsable(a.Nom), RogneResponsable(a.Prenoms),
                                                     a.Civilite, RogneResponsable(a.Adresse1));
    return std::make_shared<TErreur>(
        (existe ? QStringLiteral("Le responsable courant existe déjà sans espaces")
                : QStringLiteral("Une des cles uniques du responsable courant contient des espaces ")) +
        DumpNumeroResponsable(t));
}

IResultat
TVerificateurClesUniquesDeResponsableSansTrim::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetResponsable&>(*Table());
    TArticleResponsable copie = t.Courant();
    const TArticleResponsable origine = copie;
    copie.Nom = RogneResponsable(origine.Nom);
    copie.Prenoms = RogneResponsable(origine.Prenoms);
    copie.Adresse1 = RogneResponsable(origine.Adresse1);
    for (int i = 1;
         i < 99 && TResponsable::ExisteHomonyme(t, copie.Nom, copie.Prenoms, copie.Civilite, copie.Adresse1);
         ++i) {
        copie.Nom = SuffixeeResponsable(origine.Nom, i);
        copie.Prenoms = SuffixeeResponsable(origine.Prenoms, i);
        copie.Adresse1 = SuffixeeResponsable(origine.Adresse1, i);
    }
    return ReparerResponsable(
        t, options,
        [&t, &copie] {
            TOrdreModifierResponsableSurModele ordre(t, copie, ModeFaire);
            return ordre.Executer();
        },
        QStringLiteral("Fait un trim sur cles uniques pour "));
}

// ---- Services ----

void EnregistrerServicesResponsable() {
    // Merged by their key; a record whose references have no translation is refused (and reported).
    DefinirReglesFusion(QStringLiteral("RESPONSABLE"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    EnregistrerServicesTableReference(
        {QStringLiteral("RESPONSABLE"),
         [](INetBaseTables&) -> std::uint32_t { return NumeroResponsableVide(); },
         [](INetBaseTables& b, std::uint32_t n) {
             TNetResponsable* t = TableResponsable(b);
             return PreteResponsable(t) ? t->NomPrenomsDeResponsable(n) : QString();
         },
         // Name and first names (fields 2 and 3), as the student-responsible links show them.
         [](INetBaseTables& b, std::uint32_t n, int indentation, bool idents) {
             TNetResponsable* t = TableResponsable(b);
             return PreteResponsable(t)
                        ? t->DumpDeResponsable(n, (1u << 2) | (1u << 3), {}, false, idents, indentation)
                        : QString();
         }});
}
