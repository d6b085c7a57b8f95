#include "model/cours/VerificateursCours.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/NumerosDePlage.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/calendrier/DomainesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/CoursParametres.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <span>
#include <tuple>
#include <utility>

TServicesVerificateursCours& ServicesVerificateursCours() {
    static TServicesVerificateursCours services;
    return services;
}

namespace {
int ordresDeVerificateurs = 0;
} // namespace

TGardeOrdreDeVerificateurCours::TGardeOrdreDeVerificateurCours() {
    ++ordresDeVerificateurs;
}
TGardeOrdreDeVerificateurCours::~TGardeOrdreDeVerificateurCours() {
    --ordresDeVerificateurs;
}
bool TGardeOrdreDeVerificateurCours::Actif() {
    return ordresDeVerificateurs > 0;
}

int& PasseCorrectionCours() {
    static int passe = 1;
    return passe;
}

QString DescriptionCoursVerification(std::uint32_t Numero, const TArticleCours& Article) {
    static const char* const parentes[] = {"CoursSimple", "CoursPère", "CoursFils"};
    const auto p = std::size_t(Article.Parente);
    return QStringLiteral("Cours : N°%1; Parente = %2; CoursPere = %3;")
        .arg(Numero)
        .arg(p < 3 ? QString::fromUtf8(parentes[p]) : QString::number(p))
        .arg(Article.CoursPere);
}

namespace {

// ---- Helpers shared by the checkers (names end in VC: unity batches) ----

TNetCours& CoursVC(const TVerificationArticle& v) {
    return static_cast<TNetCours&>(*v.Table());
}

int SlotVC(TNetCours& t) {
    const int slot = t.Base().NumeroSlot();
    return slot >= 0 && slot < NombreSlotsInfosBase ? slot : -1;
}

std::uint32_t PlacesParJourVC(TNetCours& t) {
    const int slot = SlotVC(t);
    return slot < 0 ? 0 : InfosBaseDeSlot(slot).PlacesParJour;
}

std::uint32_t NonPlaceVC(TNetCours& t) {
    const int slot = SlotVC(t);
    return slot < 0 ? 0 : NONPLACE(slot);
}

quint64 BitsVC(const TDomaine& d) {
    return MotDomaine(d);
}
TDomaine DomaineVC(quint64 bits) {
    return DomaineDeMot(bits);
}
const quint64 MasqueVC = MotMasqueDomaine;

bool NormalVC(const TArticleCours& a) {
    return a.StatutCours == TypeStatutCours::EnseignementNormal;
}
bool FilsVC(const TArticleCours& a) {
    return a.Parente == TypeParenteCours::CoursFils;
}
bool SubstitutVC(const TArticleCours& a) {
    return a.StatutCours == TypeStatutCours::EnseignementRemplacement ||
           a.StatutCours == TypeStatutCours::EnseignementAnnule ||
           a.StatutCours == TypeStatutCours::EnseignementPermanence;
}

QString FormeAVC(const QString& regle, std::uint32_t numero, const TArticleCours& a) {
    return regle + QStringLiteral(" incorrect pour le cours ") + DescriptionCoursVerification(numero, a);
}
QString FormeBVC(const QString& regle, std::uint32_t numero, const TArticleCours& a) {
    return regle + QLatin1Char(' ') + DescriptionCoursVerification(numero, a);
}
IResultat ErreurVC(const QString& texte) {
    return std::make_shared<TErreur>(texte);
}

// ---- What the checkers share ----
// Every checker asks again about the course under check: its resource relations, its links to a parent
// or children, tables by name, the extension of its weeks to the periods. The lists of a course's
// relations and links are kept (a few courses at a time) for as long as the stamps of the indexes they
// were read from hold, so a repair that changes those entries is seen at once. While the course table
// walks its checkers (TPorteeVerificateursCours) the tables are looked up by name once for the walk,
// the relations and links of every course come from one pass over their index (while its stamps hold),
// and the extension of a week set to the periods is kept until the next repair.

enum ETableVC : int {
    LibelleVC,
    MatiereVC,
    SiteVC,
    PonderationVC,
    AlternanceVC,
    ModaliteVC,
    PresidentVC,
    CalendrierVC,
    ClasseVC,
    PartieVC,
    LiensVC,
    RelationsRessourcesVC,
    PeriodesVC,
    AlternancesPeriodesVC,
    NombreTablesVC
};

QString NomTableVC(ETableVC rang) {
    switch (rang) {
    case LibelleVC:
        return QStringLiteral("LIBELLECOURS");
    case MatiereVC:
        return QStringLiteral("MATIERE");
    case SiteVC:
        return QStringLiteral("SITE");
    case PonderationVC:
        return QStringLiteral("PONDERATION");
    case AlternanceVC:
        return QStringLiteral("ALTERNANCE");
    case ModaliteVC:
        return QStringLiteral("MODALITE");
    case PresidentVC:
        return QStringLiteral("PRESIDENTCONSEIL");
    case CalendrierVC:
        return QStringLiteral("CALENDRIER");
    case ClasseVC:
        return QStringLiteral("CLASSE");
    case PartieVC:
        return QStringLiteral("PARTIEDECLASSE");
    case LiensVC:
        return QStringLiteral("RELATIONCOURS");
    case RelationsRessourcesVC:
        return QStringLiteral("RELATIONCOURSRESSOURCE");
    case PeriodesVC:
        return QStringLiteral("PERIODE");
    case AlternancesPeriodesVC: // its own accessor knows its name
    case NombreTablesVC:
        break;
    }
    return QString();
}

TNetXi* ChercherTableVC(INetBaseTables& base, ETableVC rang) {
    if (rang == AlternancesPeriodesVC) return TableRelationAlternancePeriodeCalendrier(base);
    return base.TableXi(NomTableVC(rang));
}

} // namespace

struct TEtatVerificateursCours {
    INetBaseTables* Base = nullptr;
    std::array<TNetXi*, NombreTablesVC> Tables{};
    std::array<bool, NombreTablesVC> Trouvees{};
    // The extensions to the periods found since the last repair.
    struct TExtension {
        quint64 Domaine = 0;
        std::uint32_t Calendrier = 0;
        int Slot = -1;
        std::optional<TDomaine> Resultat;
    };
    std::vector<TExtension> Extensions;
    // Record numbers grouped by a course number, read in one pass over an index of a relation table
    // the first time the walk asks; they answer for as long as the index's stamps are the ones read
    // (`Xi` stays null for a map given up).
    struct TCarte {
        bool Faite = false;
        const TXi* Xi = nullptr;
        std::uint64_t Tampons[2] = {0, 0};
        std::vector<std::uint32_t> Debuts; // course c: [Debuts[c], Debuts[c + 1]) of Numeros
        std::vector<std::uint32_t> Numeros;
        bool Vaut(const TXi* xi, std::uint64_t t0, std::uint64_t t1) const {
            return Faite && xi != nullptr && Xi == xi && Tampons[0] == t0 && Tampons[1] == t1;
        }
        std::span<const std::uint32_t> De(std::uint32_t cours) const {
            if (std::size_t(cours) + 1 >= Debuts.size()) return {};
            return std::span<const std::uint32_t>(Numeros).subspan(Debuts[cours], Debuts[cours + 1] - Debuts[cours]);
        }
    };
    TCarte RelationsDeCours; // resource relations by their course (index 3)
    TCarte FilsDeCours;      // course links by their parent (index 2), the children's numbers
    TCarte PeresDeCours;     // course links by their child (index 3), the parents' numbers
};

namespace {

// The innermost walk of a course table under way (nullptr outside).
thread_local TEtatVerificateursCours* etatVC = nullptr;

TEtatVerificateursCours* EtatDeBaseVC(INetBaseTables& base) {
    return etatVC != nullptr && etatVC->Base == &base ? etatVC : nullptr;
}

// A table by name: once per walk, each time outside one.
TNetXi* TableVC(INetBaseTables& base, ETableVC rang) {
    TEtatVerificateursCours* etat = EtatDeBaseVC(base);
    if (etat == nullptr) return ChercherTableVC(base, rang);
    const auto i = std::size_t(rang);
    if (!etat->Trouvees[i]) {
        etat->Tables[i] = ChercherTableVC(base, rang);
        etat->Trouvees[i] = true;
    }
    return etat->Tables[i];
}

bool TablePresenteVC(INetBaseTables& base, ETableVC rang) {
    TNetXi* t = TableVC(base, rang);
    return t != nullptr && t->Handle() != nullptr;
}

// A live record of the table (ArticleVivant through the table found once).
bool VivantVC(INetBaseTables& base, ETableVC rang, std::uint32_t numero) {
    TNetXi* t = TableVC(base, rang);
    return numero != 0 && t != nullptr && t->Handle() != nullptr && t->Handle()->XiExiste(numero);
}

TNetRelationCours* TableLiensVC(INetBaseTables& base) {
    return dynamic_cast<TNetRelationCours*>(TableVC(base, LiensVC));
}
TNetRelationCoursRessource* TableRelationsVC(INetBaseTables& base) {
    return dynamic_cast<TNetRelationCoursRessource*>(TableVC(base, RelationsRessourcesVC));
}
const TNetPartieDeClasse* TablePartiesVC(INetBaseTables& base) {
    const auto* t = dynamic_cast<TNetPartieDeClasse*>(TableVC(base, PartieVC));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

// The extensions kept are forgotten around every repair (a repair runs orders).
class TOubliExtensionsVC {
public:
    TOubliExtensionsVC() { Oublier(); }
    ~TOubliExtensionsVC() { Oublier(); }
    TOubliExtensionsVC(const TOubliExtensionsVC&) = delete;
    TOubliExtensionsVC& operator=(const TOubliExtensionsVC&) = delete;

private:
    static void Oublier() {
        if (etatVC != nullptr) etatVC->Extensions.clear();
    }
};

std::uint32_t ParDefautVC(INetBaseTables& base, ETableVC rang) {
    const auto& parDefaut = ServicesTablesRessources().NumeroParDefaut;
    return parDefaut ? parDefaut(base, NomTableVC(rang)) : 0;
}

// Fills a map of one pass over an index whose first key is a course number: `cle(record)` gives
// (course, number to keep). Course numbers far beyond the entries (a damaged reference) leave the map
// empty, never valid: the courses are then searched one by one.
template <class R, class F>
void RemplirCarteVC(TEtatVerificateursCours::TCarte& carte, TXi& xi, int numIndex, F cle) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> paires;
    paires.reserve(xi.XiNombre());
    TParcoursXi p;
    xi.XiParcoursDebut(p, numIndex);
    std::uint32_t plusGrand = 0;
    for (const void* adresse = nullptr; xi.XiParcoursSuivantAdresse(p, adresse);) {
        const auto paire = cle(p.Numero, *static_cast<const R*>(adresse));
        plusGrand = std::max(plusGrand, paire.first);
        paires.push_back(paire);
    }
    if (std::size_t(plusGrand) > 4 * paires.size() + 65536) {
        carte.Debuts.clear();
        carte.Numeros.clear();
        carte.Xi = nullptr;
        return;
    }
    carte.Xi = &xi;
    carte.Debuts.assign(std::size_t(plusGrand) + 2, 0);
    for (const auto& [cours, n] : paires) {
        (void)n;
        ++carte.Debuts[std::size_t(cours) + 1];
    }
    for (std::size_t i = 1; i < carte.Debuts.size(); ++i)
        carte.Debuts[i] += carte.Debuts[i - 1];
    // In index order within each course (the pass is in key order, and a course's entries are together).
    carte.Numeros.resize(paires.size());
    std::vector<std::uint32_t> places(carte.Debuts.begin(), carte.Debuts.end() - 1);
    for (const auto& [cours, n] : paires)
        carte.Numeros[places[cours]++] = n;
}

// The record numbers of a course's resource relations in the order of index 3 (from the course), kept
// for a few courses while that index's stamp holds.
struct TNumerosRelationsVC {
    const TXi* Xi = nullptr;
    std::uint64_t Tampon = 0;
    std::uint32_t Cours = 0;
    std::vector<std::uint32_t> Numeros;
};

std::span<const std::uint32_t> NumerosRelationsVC(const TNetRelationCoursRessource& t, std::uint32_t cours) {
    thread_local std::array<TNumerosRelationsVC, 4> gardes;
    thread_local std::size_t prochaine = 0;
    TXi* xi = t.Handle();
    const std::uint64_t tampon = xi->XiTamponIndex(3);
    if (TEtatVerificateursCours* etat = EtatDeBaseVC(t.Base())) {
        TEtatVerificateursCours::TCarte& carte = etat->RelationsDeCours;
        if (!carte.Faite) {
            RemplirCarteVC<TArticleRelationCoursRessource>(
                carte, *xi, 3, [](std::uint32_t n, const TArticleRelationCoursRessource& a) {
                    return std::pair{a.Cours, n};
                });
            carte.Faite = true;
            carte.Tampons[0] = xi->XiTamponIndex(3);
        }
        if (carte.Vaut(xi, xi->XiTamponIndex(3), 0)) return carte.De(cours);
    }
    for (const TNumerosRelationsVC& g : gardes)
        if (g.Xi == xi && g.Tampon == tampon && g.Cours == cours) return g.Numeros;
    TNumerosRelationsVC& g = gardes[prochaine++ % gardes.size()];
    TArticleRelationCoursRessource cle{};
    cle.Cours = cours;
    g.Numeros = NumerosDePlage(t, 3, cle, [cours](const TArticleRelationCoursRessource& a) {
        return a.Cours == cours;
    });
    g.Xi = xi;
    // Read after the scan: a scan that places pending entries renews the stamp.
    g.Tampon = xi->XiTamponIndex(3);
    g.Cours = cours;
    return g.Numeros;
}

// The resource relations of a course (index 3 from the course), record number and record.
std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> RelationsVC(INetBaseTables& base,
                                                                                  std::uint32_t cours) {
    std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> liste;
    TNetRelationCoursRessource* t = TableRelationsVC(base);
    if (t == nullptr || t->Handle() == nullptr || cours == 0) return liste;
    const std::span<const std::uint32_t> numeros = NumerosRelationsVC(*t, cours);
    liste.reserve(numeros.size());
    for (const std::uint32_t n : numeros) {
        TArticleRelationCoursRessource a{};
        if (t->Handle()->XiLireDans(n, &a)) liste.emplace_back(n, a);
    }
    return liste;
}

bool SurAnneeVC(const TArticleRelationCoursRessource& r) {
    return (BitsVC(r.DomaineRelation) & MasqueVC) != 0;
}

// A course's parent and children by the course links, kept for a few courses while the stamps of the
// links' indexes 2 (parent, child) and 3 (child) hold.
struct TLiensCoursVC {
    const TXi* Xi = nullptr;
    std::uint64_t Tampon2 = 0;
    std::uint64_t Tampon3 = 0;
    std::uint32_t Cours = 0;
    std::uint32_t Pere = 0;
    std::vector<std::uint32_t> Fils;
};

// nullptr when the base has no course links.
const TLiensCoursVC* LiensCoursVC(INetBaseTables& base, std::uint32_t cours) {
    const TNetRelationCours* t = TableLiensVC(base);
    if (t == nullptr) return nullptr;
    thread_local std::array<TLiensCoursVC, 4> gardes;
    thread_local std::size_t prochaine = 0;
    TXi* xi = t->Handle();
    const auto tampons = [xi] {
        return xi != nullptr ? std::pair{xi->XiTamponIndex(2), xi->XiTamponIndex(3)}
                             : std::pair<std::uint64_t, std::uint64_t>{0, 0};
    };
    const auto [tampon2, tampon3] = tampons();
    for (const TLiensCoursVC& g : gardes)
        if (xi != nullptr && g.Xi == xi && g.Tampon2 == tampon2 && g.Tampon3 == tampon3 && g.Cours == cours)
            return &g;
    TLiensCoursVC& g = gardes[prochaine++ % gardes.size()];
    TEtatVerificateursCours* etat = xi != nullptr && cours != 0 ? EtatDeBaseVC(t->Base()) : nullptr;
    if (etat != nullptr && !etat->FilsDeCours.Faite) {
        // The children from a pass over index 2 (parent, child), the parents from one over index 3
        // (child), which holds each child once.
        RemplirCarteVC<TArticleRelationCours>(etat->FilsDeCours, *xi, 2,
                                              [](std::uint32_t, const TArticleRelationCours& a) {
                                                  return std::pair{a.NumeroCoursPere, a.NumeroCoursFils};
                                              });
        RemplirCarteVC<TArticleRelationCours>(etat->PeresDeCours, *xi, 3,
                                              [](std::uint32_t, const TArticleRelationCours& a) {
                                                  return std::pair{a.NumeroCoursFils, a.NumeroCoursPere};
                                              });
        for (TEtatVerificateursCours::TCarte* carte : {&etat->FilsDeCours, &etat->PeresDeCours}) {
            carte->Faite = true;
            std::tie(carte->Tampons[0], carte->Tampons[1]) = tampons();
        }
    }
    if (etat != nullptr && etat->FilsDeCours.Vaut(xi, tampon2, tampon3) &&
        etat->PeresDeCours.Vaut(xi, tampon2, tampon3)) {
        const auto peres = etat->PeresDeCours.De(cours);
        const auto fils = etat->FilsDeCours.De(cours);
        g.Pere = peres.empty() ? cours : peres.front();
        g.Fils.assign(fils.begin(), fils.end());
    } else {
        g.Pere = t->CoursPereDe(cours);
        g.Fils = t->CoursFilsDe(cours);
    }
    g.Xi = xi;
    // Read after the searches: one that places pending entries renews a stamp.
    std::tie(g.Tampon2, g.Tampon3) = tampons();
    g.Cours = cours;
    return &g;
}

std::vector<std::uint32_t> FilsVC(INetBaseTables& base, std::uint32_t pere) {
    const TLiensCoursVC* liens = LiensCoursVC(base, pere);
    return liens != nullptr ? liens->Fils : std::vector<std::uint32_t>{};
}

std::uint8_t ParenteSelonLiensVC(const TLiensCoursVC& liens) {
    return TNetRelationCours::ParenteDe(liens.Cours, liens.Pere, liens.Fils.size());
}

// The parent of a child course as the record holds it (0 when it is not a live other course).
bool LirePereVC(TNetCours& t, std::uint32_t numero, const TArticleCours& a, TArticleCours& pere) {
    if (!FilsVC(a) || a.CoursPere == 0 || a.CoursPere == numero) return false;
    return t.LireArticle(a.CoursPere, pere);
}

// The extension of a week set to the whole periods of a calendar; nullopt when the base has no
// periods to extend to or none meets the weeks.
std::optional<TDomaine> CalculerExtensionPeriodesVC(INetBaseTables& base, int slot, const TDomaine& domaine,
                                                    std::uint32_t calendrier) {
    auto* relations = dynamic_cast<TNetRelationAlternancePeriodeCalendrier*>(TableVC(base, AlternancesPeriodesVC));
    auto* periodes = dynamic_cast<TNetPeriode*>(TableVC(base, PeriodesVC));
    if (relations == nullptr || relations->Handle() == nullptr || periodes == nullptr ||
        periodes->Handle() == nullptr || periodes->NombreDePeriodes() == 0 || slot < 0)
        return std::nullopt;
    const TypeInfosBase& infos = InfosBaseDeSlot(slot);
    const TDomaine annee = DomaineAnneeScolaireDeDates(infos.PremiereDate, infos.DerniereDate);
    const TDomaine etendu = relations->EtendreDomaineAuxPeriodes(domaine, calendrier, annee);
    // No period of the calendar meets the weeks (a calendar whose periods were never made): emptying
    // the course's weeks would lose them, so the rule cannot tell.
    if ((MotDomaine(etendu) & MotMasqueDomaine) == 0) return std::nullopt;
    return etendu;
}

std::optional<TDomaine> ExtensionPeriodesVC(INetBaseTables& base, int slot, const TDomaine& domaine,
                                            std::uint32_t calendrier) {
    TEtatVerificateursCours* etat = EtatDeBaseVC(base);
    if (etat == nullptr) return CalculerExtensionPeriodesVC(base, slot, domaine, calendrier);
    quint64 octets = 0;
    static_assert(sizeof(octets) == sizeof(domaine.Octets));
    std::memcpy(&octets, domaine.Octets, sizeof(octets));
    for (const auto& e : etat->Extensions)
        if (e.Domaine == octets && e.Calendrier == calendrier && e.Slot == slot) return e.Resultat;
    auto resultat = CalculerExtensionPeriodesVC(base, slot, domaine, calendrier);
    // A handful of week sets per school: a base with more keeps the first ones only.
    if (etat->Extensions.size() < 64) etat->Extensions.push_back({octets, calendrier, slot, resultat});
    return resultat;
}

// Deletion through the guarded access of the table's slot: the course's links and resource relations
// go with it.
IResultat SupprimerCoursVC(TVerificationArticle& v, TOptionsVerificationArticle& options) {
    TNetCours& t = CoursVC(v);
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    bool fait = false;
    const int slot = SlotVC(t);
    try {
        if (slot >= 0) {
            t.Handle()->XiLire(numero);
            fait = !EstEchec(SupprimerCoursAcces(AccesEmploiDuTempsDeBase(slot)));
        } else {
            fait = !EstEchec(t.SupprimerArticle(numero));
        }
    } catch (const std::exception&) {
        fait = false;
    }
    options.Arret = true;
    return v.ErreurArticle(fait ? QStringLiteral("Suppression article effectuée")
                                : QStringLiteral("Suppression article impossible"),
                           numero);
}

// A checker whose repair deletes the course.
class TVerificateurCoursSuppressionVC : public TVerificationArticle {
public:
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        const TOubliExtensionsVC oubli;
        return SupprimerCoursVC(*this, options);
    }
};

// A checker whose repair changes a copy of the course; a refused change deletes it.
class TVerificateurCoursModificationVC : public TVerificationArticle {
public:
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        const TOubliExtensionsVC oubli;
        TNetCours& t = CoursVC(*this);
        const std::uint32_t numero = t.Handle()->XiNumeroCourant();
        TArticleCours a = t.Courant();
        if (!Corriger(t, numero, a)) return SupprimerCoursVC(*this, options);
        options.Arret = true;
        return ModifierArticle(&a);
    }

protected:
    virtual bool Corriger(TNetCours& t, std::uint32_t numero, TArticleCours& a) = 0;
};

// A checker: the test on the current course.
#define VERIFIER_COURS_VC                                                                                    \
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {                                       \
        if (TGardeOrdreDeVerificateurCours::Actif()) return {};                                              \
        TNetCours& t = CoursVC(*this);                                                                       \
        const std::uint32_t numero = t.Handle()->XiNumeroCourant();                                          \
        const TArticleCours a = t.Courant();                                                                 \
        return Tester(t, numero, a);                                                                         \
    }                                                                                                        \
    IResultat Tester(TNetCours& t, std::uint32_t numero, const TArticleCours& a)

// ---- 1 ----
struct TReferenceVC {
    ETableVC Table;
    const char* Texte;
    std::uint32_t TArticleCours::*Membre;
    enum { NonNulle, Vivante } Regle;
    bool NormalSeulement;
};
const TReferenceVC ReferencesVC[] = {
    {LibelleVC, "NumeroLibelle ", &TArticleCours::LibelleCours, TReferenceVC::NonNulle, false},
    {MatiereVC, "NumeroMatiere ", &TArticleCours::Matiere, TReferenceVC::Vivante, true},
    {SiteVC, "NumeroSite ", &TArticleCours::Site, TReferenceVC::NonNulle, true},
    {PonderationVC, "NumeroPonderation ", &TArticleCours::Ponderation, TReferenceVC::Vivante, true},
    {AlternanceVC, "NumeroAlternance ", &TArticleCours::Alternance, TReferenceVC::Vivante, true},
    {ModaliteVC, "NumeroModalite ", &TArticleCours::Modalite, TReferenceVC::Vivante, true},
};

class TVerificateurReferencementCorrigeableDeCours : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        INetBaseTables& base = t.Base();
        QString texte;
        for (const TReferenceVC& r : ReferencesVC) {
            if (r.NormalSeulement && !NormalVC(a)) continue;
            if (!TablePresenteVC(base, r.Table)) continue;
            const std::uint32_t n = a.*r.Membre;
            if (r.Regle == TReferenceVC::NonNulle && n == 0) continue;
            if (!VivantVC(base, r.Table, n)) texte += QString::fromUtf8(r.Texte);
        }
        if (a.StatutCours == TypeStatutCours::ConseilDeClasse && TablePresenteVC(base, PresidentVC) &&
            a.PresidentConseil != 0 && !VivantVC(base, PresidentVC, a.PresidentConseil))
            texte += QStringLiteral("NumeroPresident ");
        if (texte.isEmpty()) return {};
        return ErreurVC(FormeAVC(texte + QStringLiteral(" :"), numero, a));
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t, TArticleCours& a) override {
        INetBaseTables& base = t.Base();
        const auto vivante = [&](ETableVC table, std::uint32_t n) {
            return !TablePresenteVC(base, table) || VivantVC(base, table, n);
        };
        if (!vivante(LibelleVC, a.LibelleCours)) a.LibelleCours = ParDefautVC(base, LibelleVC);
        if (!vivante(MatiereVC, a.Matiere)) a.Matiere = ParDefautVC(base, MatiereVC);
        if (a.Site != 0 && !vivante(SiteVC, a.Site)) a.Site = 0;
        if (!vivante(PonderationVC, a.Ponderation)) a.Ponderation = ParDefautVC(base, PonderationVC);
        if (!vivante(AlternanceVC, a.Alternance)) a.Alternance = ParDefautVC(base, AlternanceVC);
        if (!vivante(ModaliteVC, a.Modalite)) a.Modalite = ParDefautVC(base, ModaliteVC);
        if (a.PresidentConseil != 0 && !vivante(PresidentVC, a.PresidentConseil))
            a.PresidentConseil = 0;
        return true;
    }
};

// ---- 2 ----
class TVerificateurParenteEtCoursPereDeCours : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        const TNetRelationCours* table = TableLiensVC(t.Base());
        if (table == nullptr || table->Handle() == nullptr) return {};
        const TLiensCoursVC& liens = *LiensCoursVC(t.Base(), numero);
        const std::uint8_t parente = ParenteSelonLiensVC(liens);
        const std::uint32_t pere = liens.Pere;
        // A parent left without children is the rule of its own checker (6), which unplaces it.
        if (a.Parente == TypeParenteCours::CoursPere && parente == 0) return {};
        const bool synchro = std::uint8_t(a.Parente) == parente && a.CoursPere == pere &&
                             (pere == numero || liens.Fils.empty());
        if (synchro) return {};
        return ErreurVC(FormeBVC(
            QStringLiteral("Désynchronisation entre Parente / NumeroCoursPere et les relations cours"),
            numero, a));
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t numero, TArticleCours& a) override {
        const TNetRelationCours* liens = TableRelationCours(t.Base());
        a.Parente = TypeParenteCours(liens->ParenteSelonRelations(numero));
        a.CoursPere = liens->CoursPereDe(numero);
        return true;
    }
};

// ---- 3 ----
class TVerificateurDureeNulleDeCours : public TVerificateurCoursSuppressionVC {
public:
    VERIFIER_COURS_VC {
        (void)t;
        if (a.Duree != 0) return {};
        return ErreurVC(FormeAVC(QStringLiteral("Duree 0"), numero, a));
    }
};

// ---- 4 ----
class TVerificateurCalendrierDeCours : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        if (!NormalVC(a)) return {};
        TNetXi* calendriers = TableVC(t.Base(), CalendrierVC);
        if (calendriers == nullptr || calendriers->Handle() == nullptr) return {};
        if (a.Calendrier != 0 ? calendriers->Handle()->XiExiste(a.Calendrier) : calendriers->Nombre() == 0)
            return {};
        return ErreurVC(FormeAVC(QStringLiteral("NumeroCalendrier"), numero, a));
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t numero, TArticleCours& a) override {
        INetBaseTables& base = t.Base();
        TNetXi* calendriers = TableVC(base, CalendrierVC);
        TNetXi* classes = TableVC(base, ClasseVC);
        const TNetPartieDeClasse* parties = TablePartiesVC(base);
        std::set<std::uint32_t> utilises;
        for (const auto& [relation, r] : RelationsVC(base, numero)) {
            (void)relation;
            std::uint32_t classe = 0;
            if (r.GenreRessource == TypeGenreRessource::Classe)
                classe = r.Composante;
            else if (r.GenreRessource == TypeGenreRessource::PartieDivision && parties != nullptr)
                classe = parties->ClasseDePartieDeClasse(r.Composante);
            TArticleClasse c{};
            if (classe != 0 && classes != nullptr && classes->Handle() != nullptr &&
                classes->Handle()->XiLireDans(classe, &c) && c.Calendrier != 0)
                utilises.insert(c.Calendrier);
        }
        const std::vector<std::uint32_t> tous = calendriers->TousLesNumeros();
        a.Calendrier = tous.empty() ? 0 : tous.back();
        for (const std::uint32_t n : tous)
            if (utilises.count(n) != 0) {
                a.Calendrier = n;
                break;
            }
        return true;
    }
};

// ---- 5 ----
class TVerificateurEtatDeCoursFils : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        TArticleCours pere{};
        if (!NormalVC(a) || !LirePereVC(t, numero, a, pere) || pere.Etat == a.Etat) return {};
        return ErreurVC(FormeAVC(QStringLiteral("Etat de cours fils différent du père"), numero, a));
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t numero, TArticleCours& a) override {
        TArticleCours pere{};
        if (!LirePereVC(t, numero, a, pere)) return true;
        a.Etat = pere.Etat;
        if (!EtatCoursPlace(a.Etat)) {
            a.DomaineCours = TDomaine{};
            a.Place = NonPlaceVC(t);
        }
        return true;
    }
};

// ---- 6 ----
class TVerificateurCoursPereSansFils : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        if (!NormalVC(a) || a.Parente != TypeParenteCours::CoursPere || !FilsVC(t.Base(), numero).empty())
            return {};
        return ErreurVC(FormeBVC(QStringLiteral("Cours père sans fils"), numero, a));
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t, TArticleCours& a) override {
        a.Parente = TypeParenteCours::CoursSimple;
        a.Etat = TypeEtatCours::EnEchec;
        a.Place = NonPlaceVC(t);
        a.DomaineCours = TDomaine{};
        a.ModeRepartition = 0;
        if (a.Periode != TypePeriodeCours::SemaineAB) a.Periode = TypePeriodeCours::SemaineQ;
        return true;
    }
};

// ---- 7 ----
class TVerificateurRessourcesDeCoursFils : public TVerificationArticle {
public:
    std::vector<std::pair<TypeGenreRessource, std::uint32_t>> Manquantes;

    VERIFIER_COURS_VC {
        Manquantes.clear();
        TArticleCours pere{};
        if (!NormalVC(a) || !LirePereVC(t, numero, a, pere)) return {};
        std::set<std::pair<TypeGenreRessource, std::uint32_t>> duPere;
        for (const auto& [relation, r] : RelationsVC(t.Base(), a.CoursPere)) {
            (void)relation;
            if (SurAnneeVC(r)) duPere.insert({r.GenreRessource, r.Composante});
        }
        const TNetPartieDeClasse* parties = TablePartiesVC(t.Base());
        for (const auto& [relation, r] : RelationsVC(t.Base(), numero)) {
            (void)relation;
            if (!SurAnneeVC(r) || r.GenreRessource == TypeGenreRessource::Groupe) continue;
            const std::pair cle{r.GenreRessource, r.Composante};
            if (duPere.count(cle) != 0) continue;
            if (r.GenreRessource == TypeGenreRessource::PartieDivision && parties != nullptr &&
                duPere.count({TypeGenreRessource::Classe, parties->ClasseDePartieDeClasse(r.Composante)}) !=
                    0)
                continue;
            if (std::find(Manquantes.begin(), Manquantes.end(), cle) == Manquantes.end())
                Manquantes.push_back(cle);
        }
        if (Manquantes.empty()) return {};
        return ErreurVC(FormeBVC(QStringLiteral("Cours fils avec ressources pas dans le père"), numero, a));
    }

    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        const TOubliExtensionsVC oubli;
        if (PasseCorrectionCours() > 1) return SupprimerCoursVC(*this, options);
        TNetCours& t = CoursVC(*this);
        const std::uint32_t numero = t.Handle()->XiNumeroCourant();
        const TArticleCours fils = t.Courant();
        const std::uint32_t pere = fils.CoursPere;
        options.Arret = true;
        const IResultat echec = ErreurArticle(
            QStringLiteral("Erreur à la correction TVerificateurRessourcesDeCoursFils"), numero);
        const int slot = SlotVC(t);
        TNetRelationCoursRessource* relations = TableRelationCoursRessource(t.Base());
        if (slot < 0 || relations == nullptr) return echec;
        try {
            TArticleCours p{};
            if (!t.LireArticle(pere, p)) return echec;
            if (EtatCoursPlace(p.Etat)) {
                RendreCoursNonPlace(t, pere, p);
                if (EstEchec(t.ModifierArticle(pere, p))) return echec;
            }
            TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(slot);
            const auto ressourcesPere = RelationsVC(t.Base(), pere);
            for (const auto& [genre, ressource] : Manquantes) {
                bool liee = false;
                for (const auto& [n, r] : ressourcesPere) {
                    (void)n;
                    liee = liee || EstRessourceLiee(r.GenreRessource, r.Composante, genre, ressource) ||
                           EstRessourceLiee(genre, ressource, r.GenreRessource, r.Composante);
                }
                if (liee) {
                    for (const auto& [n, r] : RelationsVC(t.Base(), numero)) {
                        if (r.GenreRessource != genre || r.Composante != ressource) continue;
                        relations->Handle()->XiLire(n);
                        if (EstEchec(SupprimerRelationCoursRessourceAcces(acces))) return echec;
                    }
                } else {
                    TArticleRelationCoursRessource& nouvelle = relations->Courant();
                    relations->InitialiserRelationCoursRessource(nouvelle);
                    nouvelle.Cours = pere;
                    nouvelle.GenreRessource = genre;
                    nouvelle.Composante = ressource;
                    if (EstEchec(CreerRelationCoursRessourceAcces(acces))) return echec;
                }
            }
        } catch (const std::exception&) {
            return echec;
        }
        t.Handle()->XiLire(numero);
        return ErreurArticle(QStringLiteral("Modification article effectuée"), numero);
    }
};

// ---- 8 ----
class TVerificateurDomainePotentielDeCours : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        if (!NormalVC(a)) return {};
        const auto e = ExtensionPeriodesVC(t.Base(), SlotVC(t), a.DomainePotentiel, a.Calendrier);
        if (!e || BitsVC(*e) == BitsVC(a.DomainePotentiel)) return {};
        return ErreurVC(FormeAVC(QStringLiteral("DomainePotentiel"), numero, a));
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t, TArticleCours& a) override {
        if (const auto e = ExtensionPeriodesVC(t.Base(), SlotVC(t), a.DomainePotentiel, a.Calendrier))
            a.DomainePotentiel = *e;
        return true;
    }
};

// ---- 9 ----
std::optional<TDomaine> DomaineCoursAttenduVC(TNetCours& t, const TArticleCours& a) {
    if (!EtatCoursPlace(a.Etat)) return TDomaine{};
    const int slot = SlotVC(t);
    if (slot < 0) return std::nullopt;
    const TDomaine etendu =
        ExtensionPeriodesVC(t.Base(), slot, a.DomainePotentiel, a.Calendrier).value_or(a.DomainePotentiel);
    TDomaine frequence{};
    DomaineFrequence(InfosBaseDeSlot(slot), FrequenceDePeriodeCours(a.Periode), frequence);
    // A base whose frequency week sets were never computed has no week outside them.
    const quint64 semaines = (BitsVC(frequence) & MasqueVC) != 0 ? BitsVC(frequence) : MasqueVC;
    return DomaineVC(BitsVC(etendu) & semaines & MasqueVC);
}

class TVerificateurDomaineCoursDeCours : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        if (!NormalVC(a)) return {};
        const auto attendu = DomaineCoursAttenduVC(t, a);
        if (!attendu || BitsVC(*attendu) == BitsVC(a.DomaineCours)) return {};
        return ErreurVC(FormeAVC(EtatCoursPlace(a.Etat) ? QStringLiteral("DomaineCours")
                                                        : QStringLiteral("DomaineCours non vide"),
                                 numero, a));
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t, TArticleCours& a) override {
        if (const auto attendu = DomaineCoursAttenduVC(t, a)) a.DomaineCours = *attendu;
        return true;
    }
};

// ---- 10 ----
class TVerificateurNonPlaceDeCours : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        const std::uint32_t nonPlace = NonPlaceVC(t);
        if (!NormalVC(a) || FilsVC(a) || EtatCoursPlace(a.Etat) || nonPlace == 0 || a.Place == nonPlace)
            return {};
        return ErreurVC(FormeBVC(QStringLiteral("Place < NONPLACE pour état non placé"), numero, a));
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t, TArticleCours& a) override {
        a.Place = NonPlaceVC(t);
        return true;
    }
};

// ---- 11 ----
class TVerificateurDureeDeCoursTropGrande : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        const std::uint32_t ppj = PlacesParJourVC(t);
        if (!NormalVC(a) || EtatCoursPlace(a.Etat) || ppj == 0 || a.Duree <= ppj) return {};
        return ErreurVC(FormeBVC(QStringLiteral("Duree > Places Par Jour"), numero, a));
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t, TArticleCours& a) override {
        a.Duree = PlacesParJourVC(t);
        return true;
    }
};

// ---- 12 ----
class TVerificateurPeriodeEtDomaineDeCoursPlace : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        if (!NormalVC(a) || !EtatCoursPlace(a.Etat) || FilsVC(a)) return {};
        const quint64 feriees = BitsVC(SemainesFerieesDeBase(t.Base()));
        if ((BitsVC(a.DomainePotentiel) & MasqueVC & ~feriees) == 0) return {};
        if (a.Periode == TypePeriodeCours::SemaineQ)
            return ErreurVC(FormeBVC(QStringLiteral("Cours PeriodeQ et placé"), numero, a));
        if ((BitsVC(a.DomaineCours) & MasqueVC) == 0)
            return ErreurVC(FormeBVC(QStringLiteral("Cours placé avec domaine vide"), numero, a));
        return {};
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t numero, TArticleCours& a) override {
        RendreCoursNonPlace(t, numero, a);
        return true;
    }
};

// ---- 13 ----
class TVerificateurCoursSansRessource : public TVerificateurCoursSuppressionVC {
public:
    VERIFIER_COURS_VC {
        if (!NormalVC(a) || TableRelationsVC(t.Base()) == nullptr) return {};
        const TLiensCoursVC* liens = LiensCoursVC(t.Base(), numero);
        if (liens != nullptr && ParenteSelonLiensVC(*liens) != 0) return {};
        for (const auto& [n, r] : RelationsVC(t.Base(), numero)) {
            (void)n;
            if (SurAnneeVC(r)) return {};
        }
        return ErreurVC(FormeBVC(QStringLiteral("Cours sans ressource"), numero, a));
    }
};

// ---- 14 ----
class TVerificateurConseilDeCours : public TVerificateurCoursSuppressionVC {
public:
    VERIFIER_COURS_VC {
        const auto& existe = ServicesVerificateursCours().ConseilDeCoursExiste;
        if (a.StatutCours != TypeStatutCours::ConseilDeClasse || !existe || existe(t.Base(), numero))
            return {};
        return ErreurVC(FormeAVC(QStringLiteral("ConseilDeClasse inexistant"), numero, a));
    }
};

// ---- 15 ----
class TVerificateurCoursFilsNonPlace : public TVerificateurCoursSuppressionVC {
public:
    VERIFIER_COURS_VC {
        const std::uint32_t nonPlace = NonPlaceVC(t);
        if (!FilsVC(a) || nonPlace == 0 || a.Place < nonPlace) return {};
        return ErreurVC(FormeBVC(QStringLiteral("Cours fils en place NONPLACE"), numero, a));
    }
};

// ---- 16 ----
class TVerificateurDepassementGrilleDeCours : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        const std::uint32_t ppj = PlacesParJourVC(t);
        if (!NormalVC(a) || ppj == 0) return {};
        if (FilsVC(a)) {
            TArticleCours pere{};
            if (!LirePereVC(t, numero, a, pere) || a.Place % ppj + a.Duree <= pere.Duree) return {};
            return ErreurVC(FormeBVC(QStringLiteral("Cours fils débordant de son père"), numero, a));
        }
        if (!EtatCoursPlace(a.Etat) || a.Place % ppj + a.Duree <= ppj) return {};
        return ErreurVC(FormeBVC(QStringLiteral("Cours débordant de la grille"), numero, a));
    }

protected:
    bool Corriger(TNetCours& t, std::uint32_t numero, TArticleCours& a) override {
        const std::uint32_t ppj = PlacesParJourVC(t);
        if (!FilsVC(a)) {
            a.Duree = ppj - a.Place % ppj;
            return true;
        }
        TArticleCours pere{};
        if (!LirePereVC(t, numero, a, pere)) return false;
        if (a.Place < pere.Duree) {
            a.Duree = pere.Duree - a.Place;
            return true;
        }
        if (pere.Duree >= ppj) return false;
        // Every child of the parent unplaced (this one rewritten with the record below).
        for (const std::uint32_t f : FilsVC(t.Base(), a.CoursPere)) {
            TArticleCours autre{};
            if (f == numero || !t.LireArticle(f, autre)) continue;
            RendreCoursNonPlace(t, f, autre);
            t.ModifierArticle(f, autre);
        }
        // It still starts past its parent's end: off the grid, the next pass deletes it.
        a.Duree = 1;
        RendreCoursNonPlace(t, numero, a);
        a.Place = NonPlaceVC(t);
        return true;
    }
};

// ---- 17 ----
class TVerificateurChampsDeCoursFilsOuSimple : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        (void)t;
        if (a.Parente == TypeParenteCours::CoursPere || (a.InfosCours & 1) == 0) return {};
        return ErreurVC(FormeAVC(QStringLiteral("InfosCours (pour cours fils ou simple)"), numero, a));
    }

protected:
    bool Corriger(TNetCours&, std::uint32_t, TArticleCours& a) override {
        a.InfosCours = std::uint16_t(a.InfosCours & ~1u);
        return true;
    }
};

// ---- 18 ----
class TVerificateurCoenseignementDeCours : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        const auto& possible = ServicesVerificateursCours().CoursEnCoEnseignementPossible;
        if (!a.CoEnseignement || !possible || possible(t.Base(), numero)) return {};
        return ErreurVC(FormeAVC(QStringLiteral("CoEnseignement"), numero, a));
    }

protected:
    bool Corriger(TNetCours&, std::uint32_t, TArticleCours& a) override {
        a.CoEnseignement = false;
        return true;
    }
};

// ---- 19 ----
class TVerificateurModeRepartitionReelDeCours : public TVerificateurCoursModificationVC {
public:
    VERIFIER_COURS_VC {
        (void)t;
        if ((a.ModeRepartitionReel != 0) == (a.Parente == TypeParenteCours::CoursPere)) return {};
        return ErreurVC(FormeAVC(QStringLiteral("ModeRepartitionReel"), numero, a));
    }

protected:
    bool Corriger(TNetCours&, std::uint32_t, TArticleCours& a) override {
        a.ModeRepartitionReel = a.Parente == TypeParenteCours::CoursPere ? 5 : 0;
        a.CoEnseignement = false;
        return true;
    }
};

// ---- 20 ----
class TVerificateurNomDeGroupePreciseDeCours : public TVerificationArticle {
public:
    std::vector<std::uint32_t> RelationsEnDouble;

    VERIFIER_COURS_VC {
        RelationsEnDouble.clear();
        const auto relations = RelationsVC(t.Base(), numero);
        QStringList noms;
        for (std::size_t i = 0; i < relations.size(); ++i) {
            const QString nom = relations[i].second.NomGroupe;
            if (nom.isEmpty()) continue;
            bool double_ = false;
            for (std::size_t j = 0; j < relations.size(); ++j)
                double_ = double_ || (j != i && QString(relations[j].second.NomGroupe) == nom);
            if (!double_) continue;
            RelationsEnDouble.push_back(relations[i].first);
            if (!noms.contains(nom)) noms << nom;
        }
        if (RelationsEnDouble.empty()) return {};
        QString texte = QStringLiteral("Duplication de nom(s) de groupe précisé :");
        for (const QString& nom : noms)
            texte += QStringLiteral(" \"%1\"").arg(nom);
        return ErreurVC(FormeBVC(texte, numero, a));
    }

    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        const TOubliExtensionsVC oubli;
        TNetCours& t = CoursVC(*this);
        const std::uint32_t numero = t.Handle()->XiNumeroCourant();
        options.Arret = true;
        TNetRelationCoursRessource* relations = TableRelationCoursRessource(t.Base());
        bool fait = relations != nullptr;
        for (const std::uint32_t n : RelationsEnDouble) {
            TArticleRelationCoursRessource r{};
            if (!fait || !relations->LireArticle(n, r)) continue;
            r.NomGroupe = QString();
            fait = !EstEchec(relations->ModifierArticle(n, r));
        }
        // A parent whose children now collide becomes a simple course (when that area can do it).
        TArticleCours a{};
        t.LireArticle(numero, a);
        const auto& enSimple = ServicesVerificateursCours().CoursPereEnSimple;
        if (fait && a.Parente == TypeParenteCours::CoursPere && enSimple && FilsEnCollision(t, numero) &&
            !enSimple(t.Base(), numero) && EtatCoursPlace(a.Etat)) {
            TArticleCours p = a;
            RendreCoursNonPlace(t, numero, p);
            if (p.Periode == TypePeriodeCours::SemaineA || p.Periode == TypePeriodeCours::SemaineB)
                p.Periode = TypePeriodeCours::SemaineQ;
            t.ModifierArticle(numero, p);
            enSimple(t.Base(), numero);
        }
        t.Handle()->XiLire(numero);
        return ErreurArticle(fait ? QStringLiteral("Modification article effectuée")
                                  : QStringLiteral("Modification article impossible"),
                             numero);
    }

private:
    // Two children start at the same relative place in the same week parity (AB counts for both).
    static bool FilsEnCollision(TNetCours& t, std::uint32_t pere) {
        std::vector<TArticleCours> fils;
        for (const std::uint32_t f : FilsVC(t.Base(), pere)) {
            TArticleCours a{};
            if (t.LireArticle(f, a)) fils.push_back(a);
        }
        const auto parite = [](TypePeriodeCours p) {
            return p == TypePeriodeCours::SemaineAB ? 3 : p == TypePeriodeCours::SemaineB ? 2 : 1;
        };
        for (std::size_t i = 0; i < fils.size(); ++i)
            for (std::size_t j = i + 1; j < fils.size(); ++j)
                if (fils[i].Place == fils[j].Place &&
                    (parite(fils[i].Periode) & parite(fils[j].Periode)) != 0)
                    return true;
        return false;
    }
};

// ---- 21 ----
class TVerificateurCoursNormalDeCoursSubstitut : public TVerificateurCoursSuppressionVC {
public:
    VERIFIER_COURS_VC {
        const auto& relations = ServicesVerificateursCours().RelationsSubstitutDeCours;
        if (!SubstitutVC(a) || !relations) return {};
        for (const auto& r : relations(t.Base(), numero)) {
            TArticleCours normal{};
            const bool bon = t.LireArticle(r.CoursNormal, normal) && NormalVC(normal) &&
                             EtatCoursPlace(normal.Etat) && normal.Parente != TypeParenteCours::CoursPere &&
                             (BitsVC(r.Semaines) & ~BitsVC(normal.DomaineCours)) == 0;
            if (!bon) return ErreurVC(FormeAVC(QStringLiteral("Cours normal de susbtitut"), numero, a));
        }
        return {};
    }
};

// ---- 22 ----
class TVerificateurEtatDeCoursSubstitut : public TVerificateurCoursSuppressionVC {
public:
    VERIFIER_COURS_VC {
        (void)t;
        if (!SubstitutVC(a) || EtatCoursPlace(a.Etat)) return {};
        return ErreurVC(FormeBVC(QStringLiteral("Cours substitut non placé"), numero, a));
    }
};

// ---- 23 ----
class TVerificateurPrecisionDeGroupeUnSeulProfesseur : public TVerificationArticle {
public:
    std::uint32_t RelationProfesseur = 0;

    VERIFIER_COURS_VC {
        RelationProfesseur = 0;
        const auto& nomGEP = ServicesVerificateursCours().NomGroupeServicesGEP;
        if (!NormalVC(a) || FilsVC(a) || !nomGEP) return {};
        std::uint32_t trouvee = 0;
        int profs = 0;
        QString nom;
        for (const auto& [n, r] : RelationsVC(t.Base(), numero))
            if (r.GenreRessource == TypeGenreRessource::Professeur) {
                ++profs;
                trouvee = n;
                nom = r.NomGroupe;
            }
        if (profs != 1 || nom.isEmpty()) return {};
        const std::optional<QString> attendu = nomGEP(t.Base(), numero);
        if (!attendu || *attendu == nom) return {};
        RelationProfesseur = trouvee;
        return ErreurVC(
            FormeBVC(QStringLiteral("Cours à un seul prof non fils avec une précision de Groupe non "
                                    "issue des services GEP"),
                     numero, a));
    }

    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        const TOubliExtensionsVC oubli;
        if (PasseCorrectionCours() > 1) return SupprimerCoursVC(*this, options);
        TNetCours& t = CoursVC(*this);
        const std::uint32_t numero = t.Handle()->XiNumeroCourant();
        options.Arret = true;
        TNetRelationCoursRessource* relations = TableRelationCoursRessource(t.Base());
        TArticleRelationCoursRessource r{};
        bool fait = relations != nullptr && relations->LireArticle(RelationProfesseur, r);
        if (fait) {
            r.NomGroupe = QString();
            try {
                fait = !EstEchec(relations->ModifierArticle(RelationProfesseur, r));
            } catch (const std::exception&) {
                fait = false;
            }
        }
        if (!fait)
            return ErreurArticle(QStringLiteral("Réparation cours pour vider NomGroupe impossible"), numero);
        return ErreurArticle(QStringLiteral("Modification article effectuée"), numero);
    }
};

// ---- 24 ----
class TVerificateurIdentifiantCoursFils : public TVerificationArticle {
public:
    VERIFIER_COURS_VC {
        if (!FilsVC(a) || a.IdentifiantCours == 0 || a.CoursPere == numero) return {};
        for (const std::uint32_t f : FilsVC(t.Base(), a.CoursPere)) {
            TArticleCours frere{};
            if (f != numero && t.LireArticle(f, frere) && frere.IdentifiantCours == a.IdentifiantCours)
                return ErreurVC(FormeBVC(QStringLiteral("Frère de même identifiant (%1)").arg(f), numero, a));
        }
        return {};
    }

    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        const TOubliExtensionsVC oubli;
        TNetCours& t = CoursVC(*this);
        const std::uint32_t numero = t.Handle()->XiNumeroCourant();
        options.Arret = true;
        TArticleCours a = t.Courant();
        a.IdentifiantCours = 0;
        const int slot = SlotVC(t);
        bool fait = false;
        try {
            fait = slot >= 0 && !EstEchec(ModifierCoursAcces(AccesEmploiDuTempsDeBase(slot), numero, a));
        } catch (const std::exception&) {
            fait = false;
        }
        t.Handle()->XiLire(numero);
        if (!fait)
            return ErreurArticle(QStringLiteral("Erreur à la correction TVerificateurIdentifiantCoursFils"),
                                 numero);
        return ErreurArticle(QStringLiteral("Modification article effectuée"), numero);
    }
};

#undef VERIFIER_COURS_VC

// Runs one checker on one course of the current slot.
template <class V> bool VerifierUnCoursVC(std::uint32_t cours, TEnsembleOptionsVerification options) {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return false;
    XiGardeCourant garde(*t->Handle());
    if (!t->Handle()->XiLire(cours)) return false;
    V verificateur;
    verificateur.AffecterTable(t);
    TOptionsVerificationArticle o(OV_Globale, options);
    bool sansErreur = true;
    while (o.Continuer && !o.Arret && t->Handle()->XiExiste(cours)) {
        if (!verificateur.VerifierArticle(o)) break;
        sansErreur = false;
        if (!AOptionVerification(options, OV_AvecCorrection)) break;
        ++o.NombreCorrections;
        verificateur.CorrigerArticle(o);
    }
    return sansErreur;
}

} // namespace

TPorteeVerificateursCours::TPorteeVerificateursCours(INetBaseTables& Base)
    : etat_(std::make_unique<TEtatVerificateursCours>()), precedent_(etatVC) {
    etat_->Base = &Base;
    etatVC = etat_.get();
}

TPorteeVerificateursCours::~TPorteeVerificateursCours() {
    etatVC = precedent_;
}

void RendreCoursNonPlace(TNetCours& Table, std::uint32_t Numero, TArticleCours& Article) {
    const std::uint32_t nonPlace = NonPlaceVC(Table);
    // A child keeps its place in its parent: at NONPLACE the next pass would delete it (checker 15),
    // and a parent taken off the grid would lose every child and their resources.
    const auto rendre = [&](TArticleCours& a) {
        a.Etat = TypeEtatCours::APoser;
        if (!FilsVC(a)) a.Place = nonPlace;
        a.DomaineCours = TDomaine{};
        if (!FilsVC(a) && a.Periode != TypePeriodeCours::SemaineAB) a.Periode = TypePeriodeCours::SemaineQ;
    };
    rendre(Article);
    if (Article.Parente != TypeParenteCours::CoursPere) return;
    for (const std::uint32_t f : FilsVC(Table.Base(), Numero)) {
        TArticleCours fils{};
        if (!Table.LireArticle(f, fils)) continue;
        rendre(fils);
        Table.ModifierArticle(f, fils);
    }
}

void DeclarerVerificateursCours(TDeclarationTable<TArticleCours>& t) {
    t.Verificateur<TVerificateurReferencementCorrigeableDeCours>()
        .Verificateur<TVerificateurParenteEtCoursPereDeCours>()
        .Verificateur<TVerificateurDureeNulleDeCours>()
        .Verificateur<TVerificateurCalendrierDeCours>()
        .Verificateur<TVerificateurEtatDeCoursFils>()
        .Verificateur<TVerificateurCoursPereSansFils>()
        .Verificateur<TVerificateurRessourcesDeCoursFils>()
        .Verificateur<TVerificateurDomainePotentielDeCours>()
        .Verificateur<TVerificateurDomaineCoursDeCours>()
        .Verificateur<TVerificateurNonPlaceDeCours>()
        .Verificateur<TVerificateurDureeDeCoursTropGrande>()
        .Verificateur<TVerificateurPeriodeEtDomaineDeCoursPlace>()
        .Verificateur<TVerificateurCoursSansRessource>()
        .Verificateur<TVerificateurConseilDeCours>()
        .Verificateur<TVerificateurCoursFilsNonPlace>()
        .Verificateur<TVerificateurDepassementGrilleDeCours>()
        .Verificateur<TVerificateurChampsDeCoursFilsOuSimple>()
        .Verificateur<TVerificateurCoenseignementDeCours>()
        .Verificateur<TVerificateurModeRepartitionReelDeCours>()
        .Verificateur<TVerificateurNomDeGroupePreciseDeCours>()
        .Verificateur<TVerificateurCoursNormalDeCoursSubstitut>()
        .Verificateur<TVerificateurEtatDeCoursSubstitut>()
        .Verificateur<TVerificateurPrecisionDeGroupeUnSeulProfesseur>()
        .Verificateur<TVerificateurIdentifiantCoursFils>();
}

IResultat VerifierCoursDeBase(TNetBase& Base) {
    TNetCours* cours = TableCours(Base);
    const int slot = Base.NumeroSlot();
    if (cours == nullptr || cours->Handle() == nullptr || slot < 0 || slot >= NombreSlotsInfosBase ||
        TGardeOrdreDeVerificateurCours::Actif())
        return {};
    TGardeBaseCourante garde;
    AffecterBaseCourante(slot);
    QStringList lignes;
    const int passeAvant = PasseCorrectionCours();
    try {
        for (int passe = 1; passe <= PassesCorrectionCours; ++passe) {
            PasseCorrectionCours() = passe;
            TOptionsVerification options(OV_Globale, OptionVerification(OV_AvecCorrection) |
                                                         OptionVerification(OV_AvecMessage));
            const IResultat r = cours->VerifierDonnee(&options);
            if (!r) break;
            lignes << r->GetMessage();
        }
    } catch (...) {
        PasseCorrectionCours() = passeAvant;
        throw;
    }
    PasseCorrectionCours() = passeAvant;
    if (lignes.isEmpty()) return {};
    return std::make_shared<TErreur>(lignes.join(QStringLiteral("\r\n")));
}

void EnregistrerVerificationCoursApresLecture() {
    // The order of the timetable object of the checked base's slot, that slot current meanwhile.
    ServicesVerificateursCours().CoursPereEnSimple = [](INetBaseTables& Base, std::uint32_t Cours) {
        const int slot = Base.NumeroSlot();
        if (slot < 0 || slot >= NombreSlotsInfosBase ||
            static_cast<INetBaseTables*>(NetBaseNumero(slot)) != &Base)
            return false;
        TGardeBaseCourante garde;
        AffecterBaseCourante(slot);
        TGardeOrdreDeVerificateurCours ordre;
        TypeRefusMultiple refus;
        try {
            TEmploiDuTemps::DeBase(slot).CoursPereEnSimple({Cours}, false, refus);
        } catch (const std::exception&) {
            return false;
        }
        return refus.empty();
    };
    static bool enregistree = false;
    if (enregistree) return;
    enregistree = true;
    TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
        if (base.EstDansEtat(EtatBaseFusion) || base.EstDansEtat(EtatBaseRechargement)) return {};
        return VerifierCoursDeBase(base);
    });
}

bool VerifierCoursConseil(std::uint32_t Cours, TEnsembleOptionsVerification Options) {
    return VerifierUnCoursVC<TVerificateurConseilDeCours>(Cours, Options);
}
bool VerifierRessourcesDeCoursFils(std::uint32_t Cours, TEnsembleOptionsVerification Options) {
    return VerifierUnCoursVC<TVerificateurRessourcesDeCoursFils>(Cours, Options);
}
bool VerifierCoursNonPlace(std::uint32_t Cours, TEnsembleOptionsVerification Options) {
    return VerifierUnCoursVC<TVerificateurNonPlaceDeCours>(Cours, Options);
}
bool VerifierEtatDeCoursSubstitut(std::uint32_t Cours, TEnsembleOptionsVerification Options) {
    return VerifierUnCoursVC<TVerificateurEtatDeCoursSubstitut>(Cours, Options);
}
bool VerifierPrecisionDeGroupeUnSeulProfesseur(std::uint32_t Cours, TEnsembleOptionsVerification Options) {
    return VerifierUnCoursVC<TVerificateurPrecisionDeGroupeUnSeulProfesseur>(Cours, Options);
}
bool VerifierIdentifiantCoursFils(std::uint32_t Cours, TEnsembleOptionsVerification Options) {
    return VerifierUnCoursVC<TVerificateurIdentifiantCoursFils>(Cours, Options);
}
