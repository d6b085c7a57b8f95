#include "model/eleves/AccesEleves.h"

#include "core/Dictionnaire.h"
#include "core/Textes.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/WinMotifSortie.h"
#include "model/eleves/WinPays.h"
#include "model/eleves/WinProvenance.h"
#include "model/eleves/WinRegime.h"
#include "model/eleves/WinRegimeSortie.h"
#include "model/eleves/WinStatutEleve.h"
#include "model/eleves/WinVille.h"
#include "model/previsionnel/WinMEF.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Index numbers of the student table.
constexpr int IndexIdent = 1;
constexpr int IndexNomPrenomDate = 2;
constexpr int IndexEleveGEP = 3;
constexpr int IndexExtraits = 4;
constexpr int IndexNumeroNational = 5;
constexpr int IndexNumeroDansEtablissement = 6;
constexpr int IndexIdPrv = 7;

constexpr std::int32_t LimiteIdPrvCourt = 100000;

TXi* Xi() {
    TNetEleve* t = ElevesBaseCourante();
    return t != nullptr ? t->Handle() : nullptr;
}

// The current record, or nullptr when the table is missing or has no current record.
const TArticleEleve* Courant() {
    TXi* xi = Xi();
    if (xi == nullptr || xi->XiNumeroCourant() == 0) return nullptr;
    return static_cast<const TArticleEleve*>(xi->Tampon());
}

TArticleEleve* Tampon() {
    TXi* xi = Xi();
    return xi != nullptr ? static_cast<TArticleEleve*>(xi->Tampon()) : nullptr;
}

bool Lire(std::uint32_t numero, TArticleEleve& a) {
    TXi* xi = Xi();
    return xi != nullptr && numero != 0 && xi->XiLireDans(numero, &a);
}

// A text of the current record, empty without one.
QString TexteCourant(const std::function<QString(const TArticleEleve&)>& texte) {
    const TArticleEleve* a = Courant();
    return a != nullptr ? texte(*a) : QString();
}

QString TexteDe(std::uint32_t numero, const std::function<QString(const TArticleEleve&)>& texte) {
    TArticleEleve a;
    return Lire(numero, a) ? texte(a) : QString();
}

QString Reference(void (*routine)(std::uint32_t, QString&), std::uint32_t numero) {
    QString s;
    routine(numero, s);
    return s;
}

bool GenreValide(int genre) {
    return genre >= 0 && genre < NombreGenresAnneeEleve;
}

const TAnneeEleve* Annee(const TArticleEleve& a, int genre) {
    return GenreValide(genre) ? &a.Annees[genre] : nullptr;
}

QString TexteAnnee(const TArticleEleve& a, int genre, void (*routine)(std::uint32_t, QString&),
                   std::uint32_t TAnneeEleve::*champ) {
    const TAnneeEleve* annee = Annee(a, genre);
    return annee != nullptr ? Reference(routine, annee->*champ) : QString();
}

QString Date(double d) {
    return d > 0 ? TexteDateCourte(d) : QString();
}

double Aujourdhui() {
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

QDate VersQDate(double jours) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(jours)));
}

// Walks the students of an index, each made current before the test and the treatment. The numbers
// are taken first, so a treatment may delete the student it is given; the cursor is restored.
bool Parcourir(int numIndex, const std::function<int(const TArticleEleve&)>& fois,
               const TTraitementEleve& traitement) {
    TXi* xi = Xi();
    if (xi == nullptr) return false;
    XiGardeCourant garde(*xi);
    for (std::uint32_t numero : xi->XiListerNumeros(numIndex)) {
        if (!xi->XiLire(numero)) continue;
        const int n = fois ? fois(*static_cast<const TArticleEleve*>(xi->Tampon())) : 1;
        for (int i = 0; i < n; ++i) {
            if (!xi->XiRendreCourant(numero)) break;
            if (traitement()) return true;
        }
    }
    return false;
}

bool ParcourirChamp(int numIndex, std::uint32_t TArticleEleve::*champ, std::uint32_t valeur,
                    const TTraitementEleve& traitement) {
    return Parcourir(
        numIndex, [&](const TArticleEleve& a) { return a.*champ == valeur ? 1 : 0; }, traitement);
}

// Per-year walk: one call per year kind of `genres` whose field matches.
bool ParcourirAnnee(std::uint32_t TAnneeEleve::*champ, std::uint32_t valeur, TGenresAnnee genres,
                    const TTraitementEleve& traitement) {
    return Parcourir(
        0,
        [&](const TArticleEleve& a) {
            int n = 0;
            for (int g = 0; g < NombreGenresAnneeEleve; ++g)
                if ((genres & (1u << g)) != 0 && a.Annees[g].*champ == valeur) ++n;
            return n;
        },
        traitement);
}

std::uint32_t Tableau(std::vector<std::uint32_t>& numeros,
                      const std::function<bool(const TTraitementEleve&)>& p) {
    numeros.clear();
    p([&] { return AjouterEleveCourant(numeros); });
    return std::uint32_t(numeros.size());
}

std::uint32_t Compter(const std::function<bool(const TTraitementEleve&)>& p) {
    std::uint32_t n = 0;
    p([&] {
        ++n;
        return false;
    });
    return n;
}

bool MemeTexte(const QString& a, const QString& b) {
    return ComparerTextes(a, b) == 0;
}

// The students of index 2 whose surname matches the model's, in index 2 order, each made current for
// `test`: first ignoring case only from the key position, then ignoring case and accents.
// The second pass scans the whole index: its order sorts accented letters after the unaccented ones,
// so the students whose surnames differ only by accents are not neighbours in it.
void DeuxPasses(const TArticleEleve& modele, const std::function<bool(std::uint32_t)>& test,
                const std::function<bool()>& secondePasse) {
    TXi* xi = Xi();
    if (xi == nullptr) return;
    const QString nom = modele.Nom.VersChaine();
    TArticleEleve* tampon = Tampon();
    tampon->Nom = modele.Nom;
    tampon->Prenom = TypeChaineCourte25();
    tampon->Date = 0;
    std::uint32_t position = xi->XiChercher(IndexNomPrenomDate);
    while (position != 0) {
        const std::uint32_t numero = xi->XiNumeroCourant();
        if (numero == 0 || QString::compare(tampon->Nom.VersChaine(), nom, Qt::CaseInsensitive) != 0) break;
        if (test(numero)) return;
        xi->XiRendreCourant(numero);
        if (!xi->XiSuivant(IndexNomPrenomDate)) break;
        position = xi->XiPosition(IndexNomPrenomDate);
    }
    if (!secondePasse()) return;
    for (std::uint32_t numero : xi->XiListerNumeros(IndexNomPrenomDate)) {
        if (!xi->XiLire(numero)) continue;
        if (!MemeTexte(tampon->Nom.VersChaine(), nom)) continue;
        if (test(numero)) return;
    }
}

QString PremierMot(const TypeChaineCourte25& prenom) {
    return PremierMotDePrenom(prenom.VersChaine());
}

// The text before the first blank (the whole text without one).
QString AvantPremierBlanc(const QString& s) {
    const qsizetype i = s.indexOf(QLatin1Char(' '));
    return i < 0 ? s : s.left(i);
}

// Several students passing the same test: the set of distinct numbers and the first one.
bool ChercherPlusieurs(const TArticleEleve& modele, bool premierSeulement, bool& plusieurs,
                       const std::function<bool(const TArticleEleve&)>& passe) {
    std::set<std::uint32_t> trouves;
    std::uint32_t premier = 0;
    const auto test = [&](std::uint32_t numero) {
        if (!passe(*Courant())) return false;
        trouves.insert(numero);
        if (premier == 0) premier = numero;
        return premierSeulement;
    };
    DeuxPasses(modele, test, [&] { return !(premierSeulement && premier != 0); });
    plusieurs = trouves.size() > 1;
    if (premier != 0) Xi()->XiLire(premier);
    return premier != 0;
}

} // namespace

// ---- TEleve ----

bool TEleve::Existe(std::uint32_t Numero) {
    TXi* xi = Xi();
    return xi != nullptr && Numero != 0 && xi->XiExiste(Numero);
}

bool TEleve::LireArticle(std::uint32_t Numero, TArticleEleve& Article) {
    if (Lire(Numero, Article)) return true;
    Article = TArticleEleve{};
    return false;
}

bool TEleve::ChercherParNomPrenomDate(const TypeChaineCourte25& Nom, const TypeChaineCourte25& Prenom,
                                      std::uint32_t& Numero, double Date) {
    TNetEleve* t = ElevesBaseCourante();
    Numero = t != nullptr ? t->ChercherParNomPrenomDate(Nom, Prenom, Date) : 0;
    return Numero != 0;
}

std::uint32_t TEleve::Classe(std::uint32_t Numero) {
    const std::uint32_t classe = ClasseDEleve(Numero);
    if (classe != 0) return classe;
    TNetClasse* classes = ClassesBaseCourante();
    return classes != nullptr ? classes->NumeroDeClasseParDefaut() : 0;
}

void TEleve::Ressources(std::uint32_t Numero, TypeGenreRessource Genre, std::vector<std::uint32_t>& Numeros) {
    Numeros.clear();
    TNetRelationRessourceEleve* relations = RelationsRessourceEleveBaseCourante();
    if (relations == nullptr) return;
    if (Genre != TypeGenreRessource::Groupe) {
        Numeros = relations->ListerRessourcesDEleve(Numero, Genre);
        return;
    }
    TNetRelationGroupeComposante* groupes = RelationsGroupeComposanteBaseCourante();
    if (groupes == nullptr) return;
    std::set<std::uint32_t> ensemble;
    for (TypeGenreRessource g : {TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision})
        for (std::uint32_t composante : relations->ListerRessourcesDEleve(Numero, g))
            for (std::uint32_t groupe : groupes->GroupesDeComposante(g, composante))
                ensemble.insert(groupe);
    Numeros.assign(ensemble.begin(), ensemble.end());
}

double TEleve::DateDebutScolarite(std::uint32_t Numero, int GenreAnnee) {
    TArticleEleve a;
    LireArticle(Numero, a);
    return DateDebutScolariteArticle(a, GenreAnnee);
}

double TEleve::DateFinScolarite(std::uint32_t Numero, int GenreAnnee) {
    TArticleEleve a;
    LireArticle(Numero, a);
    return DateFinScolariteArticle(a, GenreAnnee);
}

double TEleve::DateDebutScolariteArticle(const TArticleEleve& Article, int GenreAnnee) {
    const TAnneeEleve* annee = Annee(Article, GenreAnnee);
    if (annee == nullptr) return 0;
    if (annee->DateDebutScolarite == 0 && GenreAnnee == GenreAnneeCourante)
        return InfosBaseCourante().PremiereDate;
    return annee->DateDebutScolarite;
}

double TEleve::DateFinScolariteArticle(const TArticleEleve& Article, int GenreAnnee) {
    const TAnneeEleve* annee = Annee(Article, GenreAnnee);
    if (annee == nullptr) return 0;
    if (annee->DateFinScolarite == 0 && GenreAnnee == GenreAnneeCourante)
        return InfosBaseCourante().DerniereDate;
    return annee->DateFinScolarite;
}

void TEleve::ClasseEtParties(std::uint32_t Numero, std::vector<TGenreRessourceEtNumero>& Liste) {
    Liste.clear();
    Liste.push_back({quint8(TypeGenreRessource::Classe), Classe(Numero)});
    TNetRelationRessourceEleve* relations = RelationsRessourceEleveBaseCourante();
    if (relations == nullptr) return;
    for (std::uint32_t partie : relations->ListerRessourcesDEleve(Numero, TypeGenreRessource::PartieDivision))
        Liste.push_back({quint8(TypeGenreRessource::PartieDivision), partie});
}

void TEleve::DescriptionRegimeSortie(std::uint32_t Numero, int GenreAnnee, QString& S) {
    S.clear();
    TArticleEleve a;
    if (Lire(Numero, a) && GenreValide(GenreAnnee))
        ::DescriptionDeRegimeSortie(a.Annees[GenreAnnee].RegimeSortie, S);
}

void TEleve::RelationsMatieres(std::uint32_t Numero, int GenreAnnee, std::vector<std::uint32_t>& Numeros) {
    Numeros.clear();
    const auto& relations = ServicesAccesEleves().RelationsMatieres;
    if (relations && GenreValide(GenreAnnee) && Existe(Numero)) Numeros = relations(Numero, GenreAnnee);
}

bool TEleve::EstIdPrvCourt(std::int32_t IdPrv) {
    return std::uint32_t(IdPrv) < std::uint32_t(LimiteIdPrvCourt);
}

bool TEleve::EstIdPrvAbsent(std::int32_t IdPrv) {
    return IdPrv == IdPrvAucun;
}

bool TEleve::EstIdPrvStocke(std::int32_t IdPrv) {
    return IdPrv != IdPrvAucun && std::uint32_t(IdPrv) >= std::uint32_t(LimiteIdPrvCourt);
}

std::int32_t TEleve::IdPrvStocke(std::int32_t IdPrv) {
    return EstIdPrvCourt(IdPrv) ? IdPrv + LimiteIdPrvCourt : IdPrv;
}

std::int32_t TEleve::AutreFormeIdPrv(std::int32_t IdPrv) {
    if (IdPrv == IdPrvAucun) return IdPrv;
    if (EstIdPrvCourt(IdPrv)) return IdPrv + LimiteIdPrvCourt;
    return std::int32_t(std::uint32_t(IdPrv) % std::uint32_t(LimiteIdPrvCourt));
}

bool TEleve::IdPrvLibre(std::int32_t IdPrv, std::uint32_t Eleve) {
    TXi* xi = Xi();
    if (xi == nullptr) return true;
    const auto libre = [&](std::int32_t valeur) {
        TArticleEleve cle{};
        cle.IdPrv = valeur;
        for (std::uint32_t n : xi->XiListerNumerosCle(IndexIdPrv, &cle))
            if (n != Eleve) return false;
        return true;
    };
    return libre(IdPrv) && (!EstIdPrvCourt(IdPrv) || libre(IdPrvStocke(IdPrv)));
}

// ---- Lookups and counts ----

std::uint32_t NombreDEleves() {
    TXi* xi = Xi();
    return xi != nullptr ? xi->XiNombre() : 0;
}

std::uint32_t NombreDElevesDelegues() {
    TXi* xi = Xi();
    if (xi == nullptr) return 0;
    std::uint32_t n = 0;
    TArticleEleve a;
    for (std::uint32_t numero : xi->XiListerNumeros(0))
        if (xi->XiLireDans(numero, &a) && a.EstDelegue) ++n;
    return n;
}

std::uint32_t NombreDElevesExtraits() {
    TXi* xi = Xi();
    if (xi == nullptr) return 0;
    XiGardeCourant garde(*xi);
    TArticleEleve* tampon = Tampon();
    tampon->EstExtrait = false;
    tampon->Nom = TypeChaineCourte25();
    tampon->Prenom = TypeChaineCourte25();
    const std::uint32_t position = xi->XiChercher(IndexExtraits);
    return position == 0 ? xi->XiNombre() : position - 1;
}

std::uint32_t NumeroDEleveParDefaut() {
    return 0;
}

bool EleveProtege() {
    return false;
}

std::uint32_t RegimeSortieDEleve(std::uint32_t Numero, int GenreAnnee) {
    TArticleEleve a;
    return Lire(Numero, a) && GenreValide(GenreAnnee) ? a.Annees[GenreAnnee].RegimeSortie : 0;
}

std::uint32_t StatutEleveDEleve(std::uint32_t Numero, int GenreAnnee) {
    TArticleEleve a;
    return Lire(Numero, a) && GenreValide(GenreAnnee) ? a.Annees[GenreAnnee].StatutEleve : 0;
}

std::uint8_t SexeDEleve(std::uint32_t Numero) {
    TArticleEleve a;
    return Lire(Numero, a) ? a.Sexe : 0;
}

bool EstDelegueEleveCourant() {
    const TArticleEleve* a = Courant();
    return a != nullptr && a->EstDelegue;
}

bool EleveSortiAvant(double ADate) {
    const TArticleEleve* a = Courant();
    if (a == nullptr) return false;
    const double limite = ADate == 0 ? Aujourdhui() : ADate;
    return a->DateSortieEtablissement != 0 && a->DateSortieEtablissement < limite;
}

bool EstMajeurEleveCourantLe(double Aujourdhui) {
    const TArticleEleve* a = Courant();
    if (a == nullptr || !(a->Date > 0) || !std::isfinite(a->Date) || a->Date > 3.0e6) return false;
    const QDate naissance = VersQDate(a->Date);
    const QDate jour = VersQDate(Aujourdhui);
    const int ans = jour.year() - naissance.year();
    return ans > 18 || (ans == 18 && (naissance.month() < jour.month() ||
                                      (naissance.month() == jour.month() && jour.day() >= naissance.day())));
}

bool EstMajeurEleveCourant() {
    return EstMajeurEleveCourantLe(Aujourdhui());
}

bool EleveCourantDeLEtablissement(std::uint32_t Etablissement, bool AvecElevesSansClasse) {
    const TArticleEleve* a = Courant();
    if (a == nullptr) return false;
    const std::uint32_t classe = ClasseEleveCourant();
    if (classe != 0) {
        TNetClasse* classes = ClassesBaseCourante();
        return classes != nullptr && classes->EtablissementDeClasse(classe) == Etablissement;
    }
    if (PlusieursEtablissements() && a->NumeroDefautEtablissement != 0 &&
        a->NumeroDefautEtablissement != Etablissement)
        return false;
    return AvecElevesSansClasse;
}

bool NumeroNationalDisponible(std::uint32_t Eleve, const TypeChaineCourte16& NumeroNational) {
    if (NumeroNational.VersChaine().isEmpty()) return true;
    TXi* xi = Xi();
    if (xi == nullptr) return true;
    TArticleEleve cle{};
    cle.NumeroNational = NumeroNational;
    const std::uint32_t premier = xi->XiNumeroCle(IndexNumeroNational, &cle);
    return premier == 0 || premier == Eleve;
}

std::int32_t NumeroDansEtablissementEnEntier(const TypeChaineCourte11& Valeur) {
    bool ok = false;
    const std::int32_t n = Valeur.VersChaine().left(5).toInt(&ok);
    return ok ? n : 0;
}

// ---- Default values ----

std::uint32_t DefautVilleNaissanceEleve() {
    return 0;
}
std::uint32_t DefautVilleEleve() {
    return 0;
}
std::uint32_t DefautPaysNatEleve() {
    return 0;
}
std::uint32_t DefautPaysNaissanceEleve() {
    return 0;
}
std::uint32_t DefautPaysEleve() {
    return 0;
}
std::uint32_t DefautMEFEleve() {
    return 0;
}
std::uint32_t DefautRegimeEleve() {
    TNetEleve* t = ElevesBaseCourante();
    return t != nullptr ? t->NumeroDeRegimeParDefaut() : 0;
}
std::uint32_t DefautRegimeSortieEleve() {
    TNetEleve* t = ElevesBaseCourante();
    return t != nullptr ? t->NumeroDeRegimeSortieParDefaut() : 0;
}
std::uint32_t DefautStatutEleveEleve() {
    return 0;
}
std::uint32_t DefautProvenanceEleve() {
    return 0;
}
std::uint32_t DefautMotifSortieEleve() {
    return 0;
}
std::uint32_t DefautEleveGEPEleve() {
    return 0;
}
void DefautNomDivisionGEPEleve(TypeChaineCourte16& Nom) {
    Nom = TypeChaineCourte16();
}

// ---- Texts of the fields ----

#define ZEF_TEXTE_ELEVE(Courant_, DEleve_, expression)                                                       \
    QString Courant_() {                                                                                     \
        return TexteCourant([](const TArticleEleve& a) { return expression; });                              \
    }                                                                                                        \
    QString DEleve_(std::uint32_t Numero) {                                                                  \
        return TexteDe(Numero, [](const TArticleEleve& a) { return expression; });                           \
    }

ZEF_TEXTE_ELEVE(NomEleveCourant, NomDEleve, a.Nom.VersChaine())
ZEF_TEXTE_ELEVE(PrenomEleveCourant, PrenomDEleve, a.Prenom.VersChaine())
ZEF_TEXTE_ELEVE(NumeroNationalEleveCourant, NumeroNationalDEleve, a.NumeroNational.VersChaine())
ZEF_TEXTE_ELEVE(DateNaissanceEleveCourant, DateNaissanceDEleve, Date(a.Date))
ZEF_TEXTE_ELEVE(VilleNaissanceEleveCourant, VilleNaissanceDEleve,
                Reference(LibelleCompletDeVille, a.VilleNaissance))
ZEF_TEXTE_ELEVE(PaysNatEleveCourant, PaysNatDEleve, Reference(NomDePays, a.PaysNat))
ZEF_TEXTE_ELEVE(PaysNaissanceEleveCourant, PaysNaissanceDEleve, Reference(NomDePays, a.PaysNaissance))
ZEF_TEXTE_ELEVE(SexeEleveCourant, SexeTexteDEleve,
                Traduire(a.Sexe != 0 ? QStringLiteral("WinAffEleveF") : QStringLiteral("WinAffEleveM")))
ZEF_TEXTE_ELEVE(EmailEleveCourant, EmailDEleve, a.Email.VersChaine())
ZEF_TEXTE_ELEVE(DateSortieEleveCourant, DateSortieDEleve, Date(a.DateSortieEtablissement))
ZEF_TEXTE_ELEVE(TelephoneEleveCourant, TelephoneDEleve, a.Telephone.VersChaine())
ZEF_TEXTE_ELEVE(CodePostalEleveCourant, CodePostalDEleve, a.CodePostal.VersChaine())
ZEF_TEXTE_ELEVE(VilleEleveCourant, VilleDEleve, Reference(LibelleDeVille, a.Ville))
ZEF_TEXTE_ELEVE(ProvenanceEleveCourant, ProvenanceDEleve, Reference(LibelleDeProvenance, a.Provenance))
ZEF_TEXTE_ELEVE(MotifSortieEleveCourant, MotifSortieDEleve, Reference(LibelleDeMotifSortie, a.MotifSortie))
ZEF_TEXTE_ELEVE(PaysEleveCourant, PaysDEleve, Reference(NomDePays, a.Pays))
ZEF_TEXTE_ELEVE(NomPrenomEleveCourant, NomPrenomDEleve, NomPrenomDArticleEleve(a))
ZEF_TEXTE_ELEVE(PremierPrenomEleveCourant, PremierPrenomDEleve, PremierMot(a.Prenom))
ZEF_TEXTE_ELEVE(NomPremierPrenomEleveCourant, NomPremierPrenomDEleve,
                a.Nom.VersChaine() + QLatin1Char(' ') + PremierMot(a.Prenom))
ZEF_TEXTE_ELEVE(PremierPrenomNomEleveCourant, PremierPrenomNomDEleve,
                PremierMot(a.Prenom) + QLatin1Char(' ') + a.Nom.VersChaine())

#undef ZEF_TEXTE_ELEVE

QString Prenom2EleveCourant() {
    return TexteCourant([](const TArticleEleve& a) { return a.Prenom2.VersChaine(); });
}

QString Prenom3EleveCourant() {
    return TexteCourant([](const TArticleEleve& a) { return a.Prenom3.VersChaine(); });
}

QString MEFEleveCourant(int GenreAnnee) {
    return TexteCourant(
        [&](const TArticleEleve& a) { return TexteAnnee(a, GenreAnnee, LibelleDeMEF, &TAnneeEleve::MEF); });
}

QString MEFDEleve(std::uint32_t Numero, int GenreAnnee) {
    return TexteDe(Numero, [&](const TArticleEleve& a) {
        return TexteAnnee(a, GenreAnnee, LibelleDeMEF, &TAnneeEleve::MEF);
    });
}

QString RegimeEleveCourant(int GenreAnnee) {
    return TexteCourant([&](const TArticleEleve& a) {
        return TexteAnnee(a, GenreAnnee, LibelleDeRegime, &TAnneeEleve::Regime);
    });
}

QString RegimeDEleve(std::uint32_t Numero, int GenreAnnee) {
    return TexteDe(Numero, [&](const TArticleEleve& a) {
        return TexteAnnee(a, GenreAnnee, LibelleDeRegime, &TAnneeEleve::Regime);
    });
}

QString CodeRegimeSortieEleveCourant(int GenreAnnee) {
    return TexteCourant([&](const TArticleEleve& a) {
        return TexteAnnee(a, GenreAnnee, CodeDeRegimeSortie, &TAnneeEleve::RegimeSortie);
    });
}

QString CodeRegimeSortieDEleve(std::uint32_t Numero, int GenreAnnee) {
    return TexteDe(Numero, [&](const TArticleEleve& a) {
        return TexteAnnee(a, GenreAnnee, CodeDeRegimeSortie, &TAnneeEleve::RegimeSortie);
    });
}

QString StatutEleveEleveCourant(int GenreAnnee) {
    return TexteCourant([&](const TArticleEleve& a) {
        return TexteAnnee(a, GenreAnnee, LibelleDeStatutEleve, &TAnneeEleve::StatutEleve);
    });
}

QString CodeStatutEleveEleveCourant(int GenreAnnee) {
    return TexteCourant([&](const TArticleEleve& a) {
        return TexteAnnee(a, GenreAnnee, CodeDeStatutEleve, &TAnneeEleve::StatutEleve);
    });
}

QString AvecSMSEleveCourant() {
    return TexteCourant(
        [](const TArticleEleve& a) { return a.AvecSMS ? QStringLiteral("OUI") : QStringLiteral("NON"); });
}

QString AdresseEleveCourant(int Ligne) {
    if (Ligne < 1 || Ligne > 4) return {};
    return TexteCourant([&](const TArticleEleve& a) { return a.Adresse[Ligne - 1].VersChaine(); });
}

QString AdresseDEleve(std::uint32_t Numero, int Ligne) {
    if (Ligne < 1 || Ligne > 4) return {};
    return TexteDe(Numero, [&](const TArticleEleve& a) { return a.Adresse[Ligne - 1].VersChaine(); });
}

QString CodeProvenanceEleveCourant() {
    return TexteCourant([](const TArticleEleve& a) { return Reference(CodeDeProvenance, a.Provenance); });
}

QString CodeMotifSortieEleveCourant() {
    return TexteCourant([](const TArticleEleve& a) { return Reference(CodeDeMotifSortie, a.MotifSortie); });
}

QString EstExtraitEleveCourant() {
    return TexteCourant([](const TArticleEleve& a) {
        return Traduire(a.EstExtrait ? QStringLiteral("WinConst/Vrai") : QStringLiteral("WinConst/Faux"));
    });
}

QString NomDEtablissementDEleve(std::uint32_t Numero) {
    TArticleEleve a;
    TEleve::LireArticle(Numero, a);
    return NomDEtablissement(a.NumeroDefautEtablissement);
}

// ---- Name formats ----

QString PremierMotDePrenom(const QString& Prenom) {
    qsizetype debut = 0;
    while (debut < Prenom.size() && Prenom.at(debut) == QLatin1Char(' '))
        ++debut;
    qsizetype fin = debut;
    while (fin < Prenom.size() && Prenom.at(fin) != QLatin1Char(' '))
        ++fin;
    return Prenom.mid(debut, fin - debut);
}

QString NomPrenomDArticleEleve(const TArticleEleve& Article) {
    return Article.Nom.VersChaine() + QLatin1Char(' ') + Article.Prenom.VersChaine();
}

// ---- Searches by key ----

namespace {

bool ChercherCle(int numIndex, const std::function<void(TArticleEleve&)>& cle) {
    TXi* xi = Xi();
    if (xi == nullptr) return false;
    cle(*Tampon());
    return xi->XiChercher(numIndex) != 0 && xi->XiStatut() == 1;
}

} // namespace

bool ChercherEleveParIdent(std::uint32_t Ident) {
    return ChercherCle(IndexIdent, [&](TArticleEleve& a) { a.Ident = Ident; });
}

bool ChercherEleveParNomPrenomDate(const TypeChaineCourte25& Nom, const TypeChaineCourte25& Prenom,
                                   double Date) {
    return ChercherCle(IndexNomPrenomDate, [&](TArticleEleve& a) {
        a.Nom = Nom;
        a.Prenom = Prenom;
        a.Date = Date;
    });
}

bool ChercherEleveParEleveGEP(std::uint32_t EleveGEP) {
    return ChercherCle(IndexEleveGEP, [&](TArticleEleve& a) { a.EleveGEP = EleveGEP; });
}

bool ChercherEleveParNumeroNational(const TypeChaineCourte16& NumeroNational) {
    return ChercherCle(IndexNumeroNational, [&](TArticleEleve& a) { a.NumeroNational = NumeroNational; });
}

// ---- Matching of an incoming student ----

bool PrenomsCorrespondent(const TArticleEleve& Modele, int N) {
    if (N <= 0) return true;
    const TArticleEleve* a = Courant();
    if (a == nullptr) return false;
    if (!MemeTexte(a->Prenom.VersChaine(), Modele.Prenom.VersChaine())) return false;
    if (N >= 2 && !MemeTexte(a->Prenom2.VersChaine(), Modele.Prenom2.VersChaine())) return false;
    if (N >= 3 && !MemeTexte(a->Prenom3.VersChaine(), Modele.Prenom3.VersChaine())) return false;
    return true;
}

bool ChercherEleveParNomPrenomsDate(const TArticleEleve& Modele, int N) {
    if (Xi() == nullptr) return false;
    if (ChercherEleveParNomPrenomDate(Modele.Nom, Modele.Prenom, Modele.Date)) return true;
    std::uint32_t trouve = 0;
    const auto test = [&](std::uint32_t numero) {
        if (Courant()->Date != Modele.Date || !PrenomsCorrespondent(Modele, N)) return false;
        trouve = numero;
        return true;
    };
    DeuxPasses(Modele, test, [&] { return trouve == 0; });
    if (trouve != 0) Xi()->XiLire(trouve);
    return trouve != 0;
}

bool ChercherEleveParNomPremierPrenomDate(const TArticleEleve& Modele, bool PremierSeulement,
                                          bool& Plusieurs) {
    Plusieurs = false;
    if (Xi() == nullptr) return false;
    const QString mot = AvantPremierBlanc(Modele.Prenom.VersChaine());
    return ChercherPlusieurs(Modele, PremierSeulement, Plusieurs, [&](const TArticleEleve& a) {
        return a.Date == Modele.Date && MemeTexte(AvantPremierBlanc(a.Prenom.VersChaine()), mot);
    });
}

bool ChercherEleveParNomPrenoms(const TArticleEleve& Modele, bool PremierSeulement, int N, bool& Plusieurs) {
    Plusieurs = false;
    if (Xi() == nullptr) return false;
    return ChercherPlusieurs(Modele, PremierSeulement, Plusieurs,
                             [&](const TArticleEleve&) { return PrenomsCorrespondent(Modele, N); });
}

bool ChercherEleveParNumeroEtIdentite(const TArticleEleve& Modele) {
    if (!ChercherCle(IndexNumeroDansEtablissement,
                     [&](TArticleEleve& a) { a.NumeroDansEtablissement = Modele.NumeroDansEtablissement; }))
        return false;
    const TArticleEleve& a = *Courant();
    const int accords = int(MemeTexte(a.Nom.VersChaine(), Modele.Nom.VersChaine())) +
                        int(MemeTexte(a.Prenom.VersChaine(), Modele.Prenom.VersChaine())) +
                        int(a.Date == Modele.Date);
    return accords >= 2;
}

bool ChercherEleveCorrespondant(const TArticleEleve& Modele, std::uint16_t Criteres, bool PremierSeulement) {
    bool trouve = false;
    bool plusieurs = false;
    const auto essayer = [&](std::uint16_t critere, bool sautSiPlusieurs, const std::function<bool()>& f) {
        if (trouve || (Criteres & critere) == 0 || (sautSiPlusieurs && plusieurs)) return;
        trouve = f();
    };
    essayer(CritereNumeroNational, false,
            [&] { return ChercherEleveParNumeroNational(Modele.NumeroNational); });
    essayer(CritereNumeroEtIdentite, false, [&] { return ChercherEleveParNumeroEtIdentite(Modele); });
    essayer(CritereNomPrenomDate, false, [&] { return ChercherEleveParNomPrenomsDate(Modele, 1); });
    essayer(CritereNomPremierPrenomDate, false, [&] {
        return ChercherEleveParNomPremierPrenomDate(Modele, PremierSeulement, plusieurs) &&
               (PremierSeulement || !plusieurs);
    });
    essayer(CritereNomPrenomSansDate, true, [&] {
        TArticleEleve copie = Modele;
        copie.Date = 0;
        return ChercherEleveParNomPrenomsDate(copie, 1);
    });
    essayer(CritereNomPrenomsSansDate, true, [&] {
        TArticleEleve copie = Modele;
        copie.Date = 0;
        return ChercherEleveParNomPrenomsDate(copie, 3);
    });
    essayer(CritereNomDateSansPrenom, true, [&] {
        TArticleEleve copie = Modele;
        copie.Prenom = TypeChaineCourte25();
        return ChercherEleveParNomPrenomsDate(copie, 1);
    });
    essayer(CritereNomPrenomToutesDates, true, [&] {
        TArticleEleve copie = Modele;
        copie.Date = 0;
        return ChercherEleveParNomPrenoms(copie, PremierSeulement, 1, plusieurs) &&
               (PremierSeulement || !plusieurs);
    });
    essayer(CritereNomPrenomsToutesDates, true, [&] {
        TArticleEleve copie = Modele;
        copie.Date = 0;
        return ChercherEleveParNomPrenoms(copie, PremierSeulement, 3, plusieurs) &&
               (PremierSeulement || !plusieurs);
    });
    return trouve;
}

// ---- Walks ----

bool ParcourirEleves(int NumIndex, const TTraitementEleve& Traitement) {
    return Parcourir(NumIndex, {}, Traitement);
}

bool ParcourirElevesExtraits(const TTraitementEleve& Traitement) {
    TXi* xi = Xi();
    if (xi == nullptr) return false;
    XiGardeCourant garde(*xi);
    TArticleEleve a;
    for (std::uint32_t numero : xi->XiListerNumeros(IndexExtraits)) {
        if (!xi->XiLireDans(numero, &a)) continue;
        if (!a.EstExtrait) break; // the extracted students come first in that index
        xi->XiLire(numero);
        if (Traitement()) return true;
    }
    return false;
}

bool ParcourirElevesDeVilleNaissance(std::uint32_t Ville, const TTraitementEleve& Traitement) {
    return ParcourirChamp(0, &TArticleEleve::VilleNaissance, Ville, Traitement);
}
bool ParcourirElevesDePaysNat(std::uint32_t Pays, const TTraitementEleve& Traitement) {
    return ParcourirChamp(0, &TArticleEleve::PaysNat, Pays, Traitement);
}
bool ParcourirElevesDePaysNaissance(std::uint32_t Pays, const TTraitementEleve& Traitement) {
    return ParcourirChamp(0, &TArticleEleve::PaysNaissance, Pays, Traitement);
}
bool ParcourirElevesDeProvenance(std::uint32_t Provenance, const TTraitementEleve& Traitement) {
    return ParcourirChamp(0, &TArticleEleve::Provenance, Provenance, Traitement);
}
bool ParcourirElevesDeMotifSortie(std::uint32_t MotifSortie, const TTraitementEleve& Traitement) {
    return ParcourirChamp(0, &TArticleEleve::MotifSortie, MotifSortie, Traitement);
}
bool ParcourirElevesDEleveGEP(std::uint32_t EleveGEP, const TTraitementEleve& Traitement) {
    return ParcourirChamp(IndexEleveGEP, &TArticleEleve::EleveGEP, EleveGEP, Traitement);
}
bool ParcourirElevesDeVille(std::uint32_t Ville, const TTraitementEleve& Traitement) {
    return ParcourirChamp(IndexNomPrenomDate, &TArticleEleve::Ville, Ville, Traitement);
}
bool ParcourirElevesDePays(std::uint32_t Pays, const TTraitementEleve& Traitement) {
    return ParcourirChamp(IndexNomPrenomDate, &TArticleEleve::Pays, Pays, Traitement);
}

bool ParcourirElevesDeDivisionGEP(std::uint32_t DivisionGEP, const TTraitementEleve& Traitement) {
    TNetEleve* t = ElevesBaseCourante();
    if (t == nullptr) return false;
    return Parcourir(
        0,
        [&](const TArticleEleve& a) {
            return !a.NomDivisionGEP.VersChaine().isEmpty() &&
                           t->NumeroDivisionGEPDeNom(a.NomDivisionGEP) == DivisionGEP
                       ? 1
                       : 0;
        },
        Traitement);
}

bool ParcourirElevesDeMEF(std::uint32_t MEF, TGenresAnnee Genres, const TTraitementEleve& Traitement) {
    return ParcourirAnnee(&TAnneeEleve::MEF, MEF, Genres, Traitement);
}
bool ParcourirElevesDeRegime(std::uint32_t Regime, TGenresAnnee Genres, const TTraitementEleve& Traitement) {
    return ParcourirAnnee(&TAnneeEleve::Regime, Regime, Genres, Traitement);
}
bool ParcourirElevesDeRegimeSortie(std::uint32_t RegimeSortie, TGenresAnnee Genres,
                                   const TTraitementEleve& Traitement) {
    return ParcourirAnnee(&TAnneeEleve::RegimeSortie, RegimeSortie, Genres, Traitement);
}
bool ParcourirElevesDeStatutEleve(std::uint32_t StatutEleve, TGenresAnnee Genres,
                                  const TTraitementEleve& Traitement) {
    return ParcourirAnnee(&TAnneeEleve::StatutEleve, StatutEleve, Genres, Traitement);
}

bool ParcourirElevesDeResponsable(std::uint32_t Responsable, const TTraitementEleve& Traitement) {
    const auto& eleves = ServicesAccesEleves().ElevesDeResponsable;
    TXi* xi = Xi();
    if (!eleves || xi == nullptr) return false;
    XiGardeCourant garde(*xi);
    for (std::uint32_t numero : eleves(Responsable))
        if (numero != 0 && xi->XiLire(numero) && Traitement()) return true;
    return false;
}

namespace {

// The current record of a table of the student table's base; 0 without one.
std::uint32_t NumeroCourantDe(const QString& table) {
    TNetEleve* eleves = ElevesBaseCourante();
    TNetXi* t = eleves != nullptr ? eleves->Base().TableXi(table) : nullptr;
    return t != nullptr && t->Handle() != nullptr ? t->Handle()->XiNumeroCourant() : 0;
}

bool SurCourant(std::uint32_t numero, const std::function<bool(std::uint32_t)>& parcours) {
    return numero != 0 && parcours(numero);
}

} // namespace

bool ParcourirElevesDePaysNatCourant(const TTraitementEleve& Traitement) {
    return SurCourant(NumeroCourantDe(QStringLiteral("PAYS")),
                      [&](std::uint32_t n) { return ParcourirElevesDePaysNat(n, Traitement); });
}
bool ParcourirElevesDeMEFCourant(TGenresAnnee Genres, const TTraitementEleve& Traitement) {
    return SurCourant(NumeroCourantDe(QStringLiteral("MEF")),
                      [&](std::uint32_t n) { return ParcourirElevesDeMEF(n, Genres, Traitement); });
}
bool ParcourirElevesDeRegimeCourant(TGenresAnnee Genres, const TTraitementEleve& Traitement) {
    return SurCourant(NumeroCourantDe(QStringLiteral("REGIME")),
                      [&](std::uint32_t n) { return ParcourirElevesDeRegime(n, Genres, Traitement); });
}
bool ParcourirElevesDeRegimeSortieCourant(TGenresAnnee Genres, const TTraitementEleve& Traitement) {
    return SurCourant(NumeroCourantDe(QStringLiteral("REGIMESORTIE")),
                      [&](std::uint32_t n) { return ParcourirElevesDeRegimeSortie(n, Genres, Traitement); });
}
bool ParcourirElevesDeStatutEleveCourant(TGenresAnnee Genres, const TTraitementEleve& Traitement) {
    return SurCourant(NumeroCourantDe(QStringLiteral("STATUTELEVE")),
                      [&](std::uint32_t n) { return ParcourirElevesDeStatutEleve(n, Genres, Traitement); });
}
bool ParcourirElevesDeResponsableCourant(const TTraitementEleve& Traitement) {
    const auto& courant = ServicesAccesEleves().ResponsableCourant;
    return SurCourant(courant ? courant() : 0,
                      [&](std::uint32_t n) { return ParcourirElevesDeResponsable(n, Traitement); });
}
bool ParcourirElevesDeVilleCourante(const TTraitementEleve& Traitement) {
    return SurCourant(NumeroCourantDe(QStringLiteral("VILLE")),
                      [&](std::uint32_t n) { return ParcourirElevesDeVille(n, Traitement); });
}
bool ParcourirElevesDeProvenanceCourante(const TTraitementEleve& Traitement) {
    return SurCourant(NumeroCourantDe(QStringLiteral("PROVENANCE")),
                      [&](std::uint32_t n) { return ParcourirElevesDeProvenance(n, Traitement); });
}
bool ParcourirElevesDeMotifSortieCourant(const TTraitementEleve& Traitement) {
    return SurCourant(NumeroCourantDe(QStringLiteral("MOTIFSORTIE")),
                      [&](std::uint32_t n) { return ParcourirElevesDeMotifSortie(n, Traitement); });
}
bool ParcourirElevesDePaysCourant(const TTraitementEleve& Traitement) {
    return SurCourant(NumeroCourantDe(QStringLiteral("PAYS")),
                      [&](std::uint32_t n) { return ParcourirElevesDePays(n, Traitement); });
}

// ---- Lists and counts ----

#define ZEF_TABLEAU_ELEVES(Nom_, Parcours_)                                                                  \
    std::uint32_t Nom_(std::vector<std::uint32_t>& Numeros, std::uint32_t Valeur) {                          \
        return Tableau(Numeros, [&](const TTraitementEleve& t) { return Parcours_(Valeur, t); });            \
    }
#define ZEF_TABLEAU_ELEVES_ANNEE(Nom_, Parcours_)                                                            \
    std::uint32_t Nom_(std::vector<std::uint32_t>& Numeros, std::uint32_t Valeur, TGenresAnnee Genres) {     \
        return Tableau(Numeros, [&](const TTraitementEleve& t) { return Parcours_(Valeur, Genres, t); });    \
    }

ZEF_TABLEAU_ELEVES(TableauElevesDEleveGEP, ParcourirElevesDEleveGEP)
ZEF_TABLEAU_ELEVES(TableauElevesDeVille, ParcourirElevesDeVille)
ZEF_TABLEAU_ELEVES(TableauElevesDeProvenance, ParcourirElevesDeProvenance)
ZEF_TABLEAU_ELEVES(TableauElevesDeMotifSortie, ParcourirElevesDeMotifSortie)
ZEF_TABLEAU_ELEVES(TableauElevesDePays, ParcourirElevesDePays)
ZEF_TABLEAU_ELEVES(TableauElevesDeVilleNaissance, ParcourirElevesDeVilleNaissance)
ZEF_TABLEAU_ELEVES(TableauElevesDePaysNat, ParcourirElevesDePaysNat)
ZEF_TABLEAU_ELEVES(TableauElevesDePaysNaissance, ParcourirElevesDePaysNaissance)
ZEF_TABLEAU_ELEVES(TableauElevesDeDivisionGEP, ParcourirElevesDeDivisionGEP)
ZEF_TABLEAU_ELEVES_ANNEE(TableauElevesDeMEF, ParcourirElevesDeMEF)
ZEF_TABLEAU_ELEVES_ANNEE(TableauElevesDeRegime, ParcourirElevesDeRegime)
ZEF_TABLEAU_ELEVES_ANNEE(TableauElevesDeRegimeSortie, ParcourirElevesDeRegimeSortie)
ZEF_TABLEAU_ELEVES_ANNEE(TableauElevesDeStatutEleve, ParcourirElevesDeStatutEleve)

#undef ZEF_TABLEAU_ELEVES
#undef ZEF_TABLEAU_ELEVES_ANNEE

std::uint32_t TableauElevesDEtablissement(std::vector<std::uint32_t>& Numeros, std::uint32_t Etablissement,
                                          bool AvecElevesSansClasse) {
    return Tableau(Numeros, [&](const TTraitementEleve& t) {
        return ParcourirEleves(0, [&] {
            return !EleveProtege() && EleveCourantDeLEtablissement(Etablissement, AvecElevesSansClasse) &&
                   t();
        });
    });
}

std::uint32_t NombreDElevesDeMEF(std::uint32_t MEF, TGenresAnnee Genres) {
    return Compter([&](const TTraitementEleve& t) { return ParcourirElevesDeMEF(MEF, Genres, t); });
}
std::uint32_t NombreDElevesDeMEFCourant(TGenresAnnee Genres) {
    return Compter([&](const TTraitementEleve& t) { return ParcourirElevesDeMEFCourant(Genres, t); });
}
std::uint32_t NombreDElevesDeRegime(std::uint32_t Regime, TGenresAnnee Genres) {
    return Compter([&](const TTraitementEleve& t) { return ParcourirElevesDeRegime(Regime, Genres, t); });
}
std::uint32_t NombreDElevesDeRegimeSortie(std::uint32_t RegimeSortie, TGenresAnnee Genres) {
    return Compter(
        [&](const TTraitementEleve& t) { return ParcourirElevesDeRegimeSortie(RegimeSortie, Genres, t); });
}

// ---- Treatments ----

bool AjouterPositionEleveCourant(TypeTableauIndices& Indices) {
    TXi* xi = Xi();
    if (xi != nullptr && xi->XiNumeroCourant() != 0)
        Indices.AjouterIndice(xi->XiPositionNumero(xi->XiNumeroCourant(), IndexNomPrenomDate));
    return false;
}

bool AjouterNumeroEleveCourant(TypeTableauIndices& Indices) {
    TXi* xi = Xi();
    if (xi != nullptr && xi->XiNumeroCourant() != 0) Indices.AjouterIndice(xi->XiNumeroCourant());
    return false;
}

bool AjouterEleveDuEleveGEP(std::uint32_t EleveGEP, TypeTableauIndices& Indices) {
    TXi* xi = Xi();
    if (xi == nullptr) return false;
    XiGardeCourant garde(*xi);
    if (EleveGEP != 0 && ChercherEleveParEleveGEP(EleveGEP)) Indices.AjouterIndice(xi->XiNumeroCourant());
    return false;
}

bool AjouterEleveDuEleveGEPCourant(TypeTableauIndices& Indices) {
    return AjouterEleveDuEleveGEP(NumeroCourantDe(QStringLiteral("ELEVEGEP")), Indices);
}

bool AjouterEleveCourant(std::vector<std::uint32_t>& Numeros) {
    TXi* xi = Xi();
    if (xi != nullptr && xi->XiNumeroCourant() != 0) Numeros.push_back(xi->XiNumeroCourant());
    return false;
}

bool AjouterEleveCourantSiDelegue(std::vector<std::uint32_t>& Numeros) {
    if (EstDelegueEleveCourant()) AjouterEleveCourant(Numeros);
    return false;
}

bool AjouterEleveCourantSiNonDelegue(std::vector<std::uint32_t>& Numeros) {
    const TArticleEleve* a = Courant();
    if (a != nullptr && !a->EstDelegue) AjouterEleveCourant(Numeros);
    return false;
}

bool FiltrerTableauEleves(TypeTableauIndices& Numeros, const TTraitementEleve& Test) {
    if (Numeros.Nombre == 0) return true;
    TXi* xi = Xi();
    if (xi == nullptr) return false;
    XiGardeCourant garde(*xi);
    bool retire = false;
    for (quint32 position = Numeros.Nombre; position >= 1; --position) {
        const std::uint32_t numero = Numeros.Element(position);
        if (numero != 0 && xi->XiLire(numero) && Test()) {
            Numeros.SupprimerIndiceA(position);
            retire = true;
        }
    }
    return retire;
}

// ---- Dependencies ----

std::uint16_t DependancesEleveCourant(std::uint16_t Genres) {
    const TArticleEleve* a = Courant();
    if (a == nullptr) return 0;
    const std::uint32_t numero = Xi()->XiNumeroCourant();
    std::uint16_t resultat = 0;
    const TServicesAccesEleves& services = ServicesAccesEleves();
    const auto demande = [&](std::uint16_t genre) { return (Genres & genre) != 0; };
    const auto selon = [&](std::uint16_t genre, const std::function<bool(std::uint32_t)>& test) {
        if (demande(genre) && test && test(numero)) resultat |= genre;
    };
    if (demande(DependanceProtege) && EleveProtege()) resultat |= DependanceProtege;
    if (demande(DependanceRelationMatiere) && services.RelationsMatieres) {
        for (int genre = 0; genre < NombreGenresAnneeEleve; ++genre)
            if ((GenresAnneeUtilises & (1u << genre)) != 0 &&
                !services.RelationsMatieres(numero, genre).empty()) {
                resultat |= DependanceRelationMatiere;
                break;
            }
    }
    if (demande(DependanceRessource)) {
        TNetRelationRessourceEleve* relations = RelationsRessourceEleveBaseCourante();
        if (relations != nullptr && !relations->ListerRelationsDEleve(numero).empty())
            resultat |= DependanceRessource;
    }
    if (demande(DependanceDelegue) && EstDelegueEleveCourant()) resultat |= DependanceDelegue;
    selon(DependanceConvocation, services.AConvocation);
    selon(DependanceIndisponibilite, services.AIndisponibiliteConseil);
    selon(DependanceRencontre, services.ARencontre);
    selon(DependanceResponsable, services.AResponsables);
    selon(DependanceFamille, services.AFamille);
    selon(DependanceCourrier, services.ACourrier);
    selon(DependanceSMS, services.ASMS);
    return resultat;
}

bool EleveCourantConvoque() {
    return DependancesEleveCourant(DependanceProtege | DependanceConvocation) != 0;
}

// ---- Teachers of the current student ----

void ProfesseursDEleveCourant(TypeTableauIndices& Professeurs, const TDomaine& Domaine) {
    Professeurs.Vider();
    TXi* xi = Xi();
    if (xi == nullptr || xi->XiNumeroCourant() == 0) return;
    const std::uint32_t eleve = xi->XiNumeroCourant();
    TNetRelationRessourceEleve* appartenances = RelationsRessourceEleveBaseCourante();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    TNetCours* cours = CoursBaseCourante();
    if (appartenances == nullptr || relations == nullptr || cours == nullptr || cours->Handle() == nullptr)
        return;
    const auto semainesCommunes = [](const TDomaine& a, const TDomaine& b, TDomaine& c) {
        TDomaine::Intersection(a, b, c);
        return TDomaine::NombreSemaines(c) != 0;
    };
    for (std::uint32_t numero : appartenances->ListerRelationsDEleve(eleve)) {
        TArticleRelationRessourceEleve appartenance;
        if (!appartenances->LireArticle(numero, appartenance)) continue;
        relations->ParcourirRelationsDeRessource(
            appartenance.GenreRessource, appartenance.NumeroRessource,
            [&](std::uint32_t, const TArticleRelationCoursRessource& ressource) {
                TDomaine semaines{};
                TArticleCours c;
                if (!semainesCommunes(ressource.DomaineRelation, Domaine, semaines) ||
                    !cours->LireArticle(ressource.Cours, c) || c.Parente == TypeParenteCours::CoursPere)
                    return false;
                relations->ParcourirRelationsDeCours(
                    ressource.Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& professeur) {
                        TDomaine communes{};
                        if (professeur.GenreRessource == TypeGenreRessource::Professeur &&
                            professeur.Composante != 0 &&
                            semainesCommunes(professeur.DomaineRelation, semaines, communes))
                            Professeurs.AjouterIndice(professeur.Composante);
                        return false;
                    });
                return false;
            });
    }
}

// ---- Services of other modules ----

TServicesAccesEleves& ServicesAccesEleves() {
    static TServicesAccesEleves services;
    return services;
}

void ReinitialiserServicesAccesEleves() {
    ServicesAccesEleves() = TServicesAccesEleves{};
}
