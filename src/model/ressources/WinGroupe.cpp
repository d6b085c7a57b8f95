#include "model/ressources/WinGroupe.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <algorithm>
#include <cstring>

THandlesTable<TNetGroupe> HandlesGroupe{};

TNetGroupe* GroupesBaseCourante() {
    return TableDeSlot(HandlesGroupe, NumeroBaseCourante());
}

TNetGroupe* TableGroupe(INetBaseTables& base) {
    return dynamic_cast<TNetGroupe*>(base.TableXi(QStringLiteral("GROUPE")));
}

namespace {

TNetContrat* ContratsGroupe(INetBaseTables& base) {
    return dynamic_cast<TNetContrat*>(base.TableXi(QStringLiteral("CONTRAT")));
}

// Index 0 names the creation order, which is the ident index of the record store.
int IndexXiGroupe(int numIndex) {
    return numIndex == 0 ? 1 : numIndex;
}

// Layouts before 11.0.1 have no contract: the base's default contract.
void CompleterAvant1101(TNetXi& table, const unsigned char*, unsigned char* memoire, int, IResultat&) {
    TArticleGroupe& a = *reinterpret_cast<TArticleGroupe*>(memoire);
    TNetContrat* c = ContratsGroupe(table.Base());
    a.Contrat = c != nullptr && c->Handle() != nullptr ? c->NumeroDeContratParDefaut() : 0;
}

template <class F> void CorpsAncienGroupe(F& f) {
    f.Champ(&TArticleGroupe::Ident, 0)
        .ChaineAnsi(&TArticleGroupe::Nom, 4, 16)
        .Champ(&TArticleGroupe::Effectif, 24)
        .Champ(&TArticleGroupe::CreeParRepartition, 28)
        .Champ(&TArticleGroupe::Niveau, 32)
        .Champ(&TArticleGroupe::GroupeGEP, 36)
        .ChaineAnsi(&TArticleGroupe::NomGroupeGEP, 40, 16);
}

constexpr TChampsDumpGroupe DumpTrace = 1 | 4; // N° and Nom

} // namespace

// ---- Declaration ----

std::shared_ptr<const TDescriptionTable> DescriptionGroupe() {
    static const auto description = [] {
        TDeclarationTable<TArticleGroupe> t(QStringLiteral("GROUPE"), QStringLiteral("TNetGroupe"));
        t.Champ(QStringLiteral("Nom"), &TArticleGroupe::Nom)
            .Champ(QStringLiteral("Effectif"), &TArticleGroupe::Effectif)
            .Champ(QStringLiteral("CreeParRepartition"), &TArticleGroupe::CreeParRepartition)
            .Reference(QStringLiteral("Niveau"), &TArticleGroupe::Niveau, QStringLiteral("NIVEAU"))
            .Reference(QStringLiteral("GroupeGEP"), &TArticleGroupe::GroupeGEP, QStringLiteral("GROUPEGEP"))
            .Champ(QStringLiteral("NomGroupeGEP"), &TArticleGroupe::NomGroupeGEP)
            .Champ(QStringLiteral("EstExtrait"), &TArticleGroupe::EstExtrait)
            .Reference(QStringLiteral("Contrat"), &TArticleGroupe::Contrat, QStringLiteral("CONTRAT"))
            .Champ(QStringLiteral("NomTALISEN"), &TArticleGroupe::NomTALISEN);
        // Index 2: the name, unique (byte-identical, else case ignored); 3: extracted, then the name;
        // 4: the GEP group.
        t.Index(true, {t.Cle(&TArticleGroupe::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte16))});
        t.Index(false, {t.Cle(&TArticleGroupe::EstExtrait, ComparerByte),
                        t.Cle(&TArticleGroupe::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte16))});
        t.Index(false, {t.Cle(&TArticleGroupe::GroupeGEP)});

        t.FormatCourant(TailleArticleFichierGroupe)
            .Champ(&TArticleGroupe::Ident, 0)
            .Champ(&TArticleGroupe::Nom, 4)
            .Champ(&TArticleGroupe::Effectif, 38)
            .Champ(&TArticleGroupe::CreeParRepartition, 42)
            .Champ(&TArticleGroupe::Niveau, 43)
            .Champ(&TArticleGroupe::GroupeGEP, 47)
            .Champ(&TArticleGroupe::NomGroupeGEP, 51)
            .Champ(&TArticleGroupe::Contrat, 85)
            .Champ(&TArticleGroupe::NomTALISEN, 89);
        // Tried in this order: the oldest layout first.
        {
            auto f =
                t.FormatAncien(QStringLiteral("TNetGroupeAvant1101"), VersionInferieureA(11, 0, 1, 0, 3), 60);
            CorpsAncienGroupe(f);
            f.RegleLecture(CompleterAvant1101);
        }
        {
            auto f =
                t.FormatAncien(QStringLiteral("TNetGroupeAvant1401"), VersionInferieureA(14, 0, 0, 0, 1), 64);
            CorpsAncienGroupe(f);
            f.Champ(&TArticleGroupe::Contrat, 60);
        }
        {
            auto f = t.FormatAncien(QStringLiteral("TNetGroupeAvant1500"),
                                    VersionInferieureA(14, 0, 99, 0, 4), 84);
            CorpsAncienGroupe(f);
            f.Champ(&TArticleGroupe::Contrat, 60).ChaineAnsi(&TArticleGroupe::NomTALISEN, 64, 16);
        }
        t.Verificateur<TVerificateurNiveauDeGroupe>()
            .Verificateur<TVerificateurGroupeGEPDeGroupe>()
            .Verificateur<TVerificateurContratDeGroupe>()
            .Verificateur<TVerificateurClesUniquesSansTrimDeGroupe>();
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetGroupe::TNetGroupe(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionGroupe()), inscription_(HandlesGroupe, this, slot) {}

TNetGroupe::~TNetGroupe() = default;

std::unique_ptr<TNetGroupe> TNetGroupe::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                   int slot) {
    return PreparerTable(std::make_unique<TNetGroupe>(base, slot), version);
}

void TNetGroupe::CreerArticlesParDefaut() {
    if (Handle() == nullptr || NumeroDeGroupeParDefaut() != 0) return;
    TArticleGroupe a;
    InitialiserArticleGroupe(a);
    std::uint32_t numero = 0;
    CreerArticle(a, numero);
}

bool TNetGroupe::EstArticleParDefaut(std::uint32_t numero) const {
    TArticleGroupe a;
    return Handle() != nullptr && numero != 0 && LireArticle(numero, a) && a.Nom.Longueur == 0;
}

std::uint32_t TNetGroupe::ContratParDefaut() const {
    TNetContrat* c = ContratsGroupe(Base());
    return c != nullptr && c->Handle() != nullptr ? c->NumeroDeContratParDefaut() : 0;
}

void TNetGroupe::InitialiserArticleGroupe(TArticleGroupe& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.Contrat = ContratParDefaut();
}

bool TNetGroupe::ChercherGroupe(const TypeChaineCourte16& nom) {
    Courant().Nom = nom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetGroupe::ChercherGroupeParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetGroupe::GroupeExiste(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

std::uint32_t TNetGroupe::IdentDeGroupe(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetGroupe::NumeroDeGroupeParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetGroupe::NumeroDeGroupeParDefaut() {
    if (Handle() == nullptr) return 0;
    std::uint32_t numero = 0;
    return ChercherParNom(TypeChaineCourte16(QString()), numero) ? numero : 0;
}

QString TNetGroupe::NomDeGroupe(std::uint32_t numero) const {
    TArticleGroupe a;
    return GroupeExiste(numero) && LireArticle(numero, a) ? a.Nom.VersChaine() : QString();
}

QString TNetGroupe::NomTALISENDeGroupe(std::uint32_t numero) const {
    TArticleGroupe a;
    if (!GroupeExiste(numero) || !LireArticle(numero, a)) return {};
    return a.NomTALISEN.Longueur != 0 ? a.NomTALISEN.VersChaine() : a.Nom.VersChaine();
}

std::uint32_t TNetGroupe::GroupeGEPDeGroupe(std::uint32_t numero) const {
    TArticleGroupe a;
    return GroupeExiste(numero) && LireArticle(numero, a) ? a.GroupeGEP : 0;
}

bool TNetGroupe::ChercherParNom(const TypeChaineCourte16& nom, std::uint32_t& numero) const {
    numero = 0;
    if (Handle() == nullptr) return false;
    TXi& xi = *Handle();
    XiGardeCourant garde(xi);
    static_cast<TArticleGroupe*>(xi.Tampon())->Nom = nom;
    xi.XiChercher(2);
    if (xi.XiStatut() != 1 || !static_cast<const TArticleGroupe*>(xi.Tampon())->Nom.Egal(nom)) return false;
    numero = xi.XiNumeroCourant();
    return true;
}

// ---- Walks ----

bool TNetGroupe::ParcourirGroupes(int numIndex, const std::function<bool(std::uint32_t)>& traitement) {
    if (Handle() == nullptr) return false;
    TXi& xi = *Handle();
    return xi.XiPourChaque(
        IndexXiGroupe(numIndex), [&] { return traitement(xi.XiNumeroCourant()); }, {}, true);
}

namespace {
bool ParcourirSi(TNetGroupe& t, const std::function<bool(const TArticleGroupe&)>& filtre,
                 const std::function<bool(std::uint32_t)>& traitement) {
    if (t.Handle() == nullptr) return false;
    TXi& xi = *t.Handle();
    return xi.XiPourChaque(
        1, [&] { return traitement(xi.XiNumeroCourant()); }, [&] { return filtre(t.Courant()); }, true);
}

std::uint32_t Lister(TNetGroupe& t, std::vector<std::uint32_t>& numeros,
                     const std::function<bool(const TArticleGroupe&)>& filtre) {
    numeros.clear();
    ParcourirSi(t, filtre, [&](std::uint32_t n) {
        numeros.push_back(n);
        return false;
    });
    return std::uint32_t(numeros.size());
}
} // namespace

bool TNetGroupe::ParcourirGroupesDeNiveau(std::uint32_t niveau,
                                          const std::function<bool(std::uint32_t)>& traitement) {
    return ParcourirSi(
        *this, [niveau](const TArticleGroupe& a) { return a.Niveau == niveau; }, traitement);
}

bool TNetGroupe::ParcourirGroupesDeGroupeGEP(std::uint32_t groupeGEP,
                                             const std::function<bool(std::uint32_t)>& traitement) {
    return ParcourirSi(
        *this, [groupeGEP](const TArticleGroupe& a) { return a.GroupeGEP == groupeGEP; }, traitement);
}

bool TNetGroupe::ParcourirGroupesDeContrat(std::uint32_t contrat,
                                           const std::function<bool(std::uint32_t)>& traitement) {
    return ParcourirSi(
        *this, [contrat](const TArticleGroupe& a) { return a.Contrat == contrat; }, traitement);
}

std::uint32_t TNetGroupe::ListerGroupesDeNiveau(std::vector<std::uint32_t>& numeros, std::uint32_t niveau) {
    return Lister(*this, numeros, [niveau](const TArticleGroupe& a) { return a.Niveau == niveau; });
}

std::uint32_t TNetGroupe::ListerGroupesDeGroupeGEP(std::vector<std::uint32_t>& numeros,
                                                   std::uint32_t groupeGEP) {
    return Lister(*this, numeros, [groupeGEP](const TArticleGroupe& a) { return a.GroupeGEP == groupeGEP; });
}

std::uint32_t TNetGroupe::ListerGroupesDeContrat(std::vector<std::uint32_t>& numeros, std::uint32_t contrat) {
    return Lister(*this, numeros, [contrat](const TArticleGroupe& a) { return a.Contrat == contrat; });
}

std::uint32_t TNetGroupe::NiveauMaxDesClassesDuGroupeCourant() {
    std::uint32_t niveau = 0;
    TNetRelationGroupeComposante* relations = TableRelationGroupeComposante(Base());
    auto* classes = dynamic_cast<TNetClasse*>(Base().TableXi(QStringLiteral("CLASSE")));
    if (relations != nullptr && classes != nullptr && classes->Handle() != nullptr && Handle() != nullptr)
        for (std::uint32_t classe : relations->ClassesDeGroupe(Handle()->XiNumeroCourant()))
            niveau = std::max(niveau, classes->NiveauDeClasse(classe));
    return std::max<std::uint32_t>(niveau, 1);
}

// ---- Contract rule ----

bool TNetGroupe::ContratGroupeCoherent(std::uint32_t& contratAttendu) {
    const std::uint32_t defaut = ContratParDefaut();
    contratAttendu = defaut;
    const TArticleGroupe groupe = Courant();
    TNetRelationGroupeComposante* relations = TableRelationGroupeComposante(Base());
    auto* classes = dynamic_cast<TNetClasse*>(Base().TableXi(QStringLiteral("CLASSE")));
    auto* divisions = dynamic_cast<TNetDivisionGEP*>(Base().TableXi(QStringLiteral("DIVISIONGEP")));
    bool complet = true;
    if (relations != nullptr && classes != nullptr && classes->Handle() != nullptr) {
        for (std::uint32_t classe : relations->ClassesDeGroupe(Handle()->XiNumeroCourant())) {
            TArticleClasse c{};
            if (!classes->LireArticle(classe, c)) continue;
            if (c.DivisionGEP == 0) {
                contratAttendu = defaut;
                complet = false;
                break;
            }
            TArticleDivisionGEP d{};
            if (divisions == nullptr || divisions->Handle() == nullptr ||
                !divisions->LireArticle(c.DivisionGEP, d))
                continue;
            if (contratAttendu == defaut || contratAttendu == d.Contrat) {
                contratAttendu = d.Contrat;
            } else {
                contratAttendu = defaut;
                complet = false;
                break;
            }
        }
    }
    if (complet && groupe.Contrat != defaut && groupe.Contrat == contratAttendu) return true;
    if (contratAttendu == defaut || groupe.Contrat == defaut) return false;
    // A group of classes of contract "3" keeps a contract of its own.
    TNetContrat* contrats = ContratsGroupe(Base());
    if (contrats == nullptr || contrats->Handle() == nullptr) return false;
    return contrats->CodeDeContrat(contratAttendu) == QStringLiteral("3");
}

bool TNetGroupe::ContratGroupeCoherentPourCode3() {
    std::uint32_t attendu = 0;
    if (!ContratGroupeCoherent(attendu)) return false;
    TNetContrat* contrats = ContratsGroupe(Base());
    return contrats != nullptr && contrats->Handle() != nullptr &&
           contrats->CodeDeContrat(attendu) == QStringLiteral("3");
}

// ---- Texts ----

QString TNetGroupe::TexteEffectif(std::uint32_t effectif) {
    return effectif == 0 ? QStringLiteral("-") : QString::number(effectif);
}

QString TNetGroupe::TexteCreeParRepartition(bool b) {
    return TexteBooleenTraduit(b);
}

QString TNetGroupe::NomsDeGroupes(const std::vector<std::uint32_t>& groupes) const {
    QStringList noms;
    for (std::uint32_t g : groupes)
        noms << NomDeGroupe(g);
    return noms.join(QStringLiteral(", "));
}

// ---- Dump ----

QString TNetGroupe::DumpGroupeCourant(TChampsDumpGroupe champs, const QString& suffixe, int indentation,
                                      bool idents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Groupe"), indentation);
    if (champs != 0) {
        const TArticleGroupe a = Courant();
        const auto reference = [&](const QString& table, std::uint32_t n) -> std::uint32_t {
            if (!idents) return n;
            TNetXi* t = Base().TableXi(table);
            std::uint32_t ident = 0;
            return t != nullptr && t->IdentDeNumero(n, ident) ? ident : 0;
        };
        const auto champ = [&](int i) { return (champs & (1u << i)) != 0; };
        s += QStringLiteral(" :");
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champ(2)) s += QStringLiteral(" Nom = '%1';").arg(a.Nom.VersChaine());
        if (champ(3)) s += QStringLiteral(" Effectif = %1;").arg(TexteEffectif(a.Effectif));
        if (champ(4))
            s += QStringLiteral(" CreeParRepartition = %1;")
                     .arg(TexteCreeParRepartition(a.CreeParRepartition));
        if (champ(5)) s += QStringLiteral(" Niveau = %1;").arg(reference(QStringLiteral("NIVEAU"), a.Niveau));
        if (champ(6))
            s += QStringLiteral(" GroupeGEP = %1;").arg(reference(QStringLiteral("GROUPEGEP"), a.GroupeGEP));
        if (champ(7)) s += QStringLiteral(" NomGroupeGEP = '%1';").arg(a.NomGroupeGEP.VersChaine());
        if (champ(8)) s += QStringLiteral(" EstExtrait = %1;").arg(a.EstExtrait);
        if (champ(9))
            s += QStringLiteral(" Contrat = %1;").arg(reference(QStringLiteral("CONTRAT"), a.Contrat));
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetGroupe::DumpGroupe(std::uint32_t numero, TChampsDumpGroupe champs, const QString& suffixe,
                               int indentation, bool idents) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Groupe"), suffixe, indentation,
                               [&] { return DumpGroupeCourant(champs, suffixe, indentation, idents); });
}

// ---- Verification entry points ----

bool TNetGroupe::VerifierNomsGroupes(TOptionsVerification& options) {
    TVerificateurClesUniquesSansTrimDeGroupe v;
    return !VerifierAvec(&options, v);
}

bool TNetGroupe::VerifierContratsGroupes(TOptionsVerification& options) {
    TVerificateurContratDeGroupe v;
    return !VerifierAvec(&options, v);
}

// ---- Verifiers ----

QString TVerificateurGroupe::Trace() {
    return Groupes().DumpGroupeCourant(DumpTrace, QString(), 0, false);
}

IResultat TVerificateurGroupe::VerifierArticle(TOptionsVerificationArticle&) {
    const QString texte = Erreur();
    if (texte.isEmpty()) return {};
    return std::make_shared<TErreur>(texte + Trace());
}

IResultat TVerificateurGroupe::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetGroupe& t = Groupes();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    if (options.NombreCorrections == 1) {
        const QString texte = Reparer();
        t.Handle()->XiLire(numero);
        return std::make_shared<TErreur>(texte + Trace());
    }
    // The repair did not mend the group: it goes.
    const QString trace = Trace();
    options.Arret = true;
    const IResultat r = ServicesTablesRessources().SupprimerArticle(t, numero);
    if (EstEchec(r)) {
        auto e = std::make_shared<TErreur>(QStringLiteral("Suppression impossible pour le Groupe ") + trace);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(QStringLiteral("Suppression du Groupe ") + trace);
}

namespace {
IResultat Ecrire(TNetGroupe& t, const QString& champ, const void* valeur, std::size_t taille) {
    return ServicesTablesRessources().ModifierChamp(t, t.Handle()->XiNumeroCourant(), champ, valeur, taille);
}
} // namespace

QString TVerificateurNiveauDeGroupe::Erreur() {
    const std::uint32_t niveau = Groupes().Courant().Niveau;
    if (niveau == 0 || ArticleVivant(Groupes().Base(), QStringLiteral("NIVEAU"), niveau)) return {};
    return QStringLiteral("NumeroNiveau incorrect pour le Groupe ");
}
QString TVerificateurNiveauDeGroupe::Reparer() {
    const std::uint32_t aucun = 0;
    Ecrire(Groupes(), QStringLiteral("Niveau"), &aucun, sizeof aucun);
    return QStringLiteral("Affectation niveau par defaut pour le Groupe ");
}

QString TVerificateurGroupeGEPDeGroupe::Erreur() {
    const std::uint32_t g = Groupes().Courant().GroupeGEP;
    if (g == 0 || ArticleVivant(Groupes().Base(), QStringLiteral("GROUPEGEP"), g)) return {};
    return QStringLiteral("NumeroGroupeGEP incorrect pour le Groupe ");
}
QString TVerificateurGroupeGEPDeGroupe::Reparer() {
    // The default GEP group is none; its name goes with it.
    const std::uint32_t aucun = 0;
    const TypeChaineCourte16 vide(QString{});
    TNetGroupe& t = Groupes();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    Ecrire(t, QStringLiteral("GroupeGEP"), &aucun, sizeof aucun);
    t.Handle()->XiLire(numero);
    Ecrire(t, QStringLiteral("NomGroupeGEP"), &vide, sizeof vide);
    return QStringLiteral("Affectation groupeGEP par défuat pour le Groupe ");
}

QString TVerificateurContratDeGroupe::Erreur() {
    TNetGroupe& t = Groupes();
    std::uint32_t attendu = 0;
    if (!t.ContratGroupeCoherent(attendu) && attendu != t.ContratParDefaut())
        return QStringLiteral("NumeroContrat incorrect vis à vis des composants du groupe ");
    const std::uint32_t contrat = t.Courant().Contrat;
    if (contrat != 0 && !ArticleVivant(t.Base(), QStringLiteral("CONTRAT"), contrat))
        return QStringLiteral("NumeroContrat incorrect pour le Groupe ");
    return {};
}
QString TVerificateurContratDeGroupe::Reparer() {
    TNetGroupe& t = Groupes();
    std::uint32_t attendu = 0;
    t.ContratGroupeCoherent(attendu);
    Ecrire(t, QStringLiteral("Contrat"), &attendu, sizeof attendu);
    return QStringLiteral("Correction NumeroContrat pour le Groupe ");
}

IResultat TVerificateurClesUniquesSansTrimDeGroupe::VerifierArticle(TOptionsVerificationArticle&) {
    TNetGroupe& t = static_cast<TNetGroupe&>(*Table());
    const QString nom = t.Courant().Nom.VersChaine();
    const QString coupe = SansBlancsExterieurs(nom);
    if (coupe == nom) return {};
    std::uint32_t autre = 0;
    const bool existe = t.ChercherParNom(TypeChaineCourte16(coupe), autre);
    return std::make_shared<TErreur>((existe ? QStringLiteral("Le groupe courant existe déjà sans espaces ")
                                             : QStringLiteral("Le nom du groupe contient des espaces ")) +
                                     t.DumpGroupeCourant(DumpTrace, QString(), 0, false));
}

IResultat TVerificateurClesUniquesSansTrimDeGroupe::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetGroupe& t = static_cast<TNetGroupe&>(*Table());
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString coupe = SansBlancsExterieurs(t.Courant().Nom.VersChaine());
    TypeChaineCourte16 nom(coupe);
    std::uint32_t autre = 0;
    for (int i = 1; i < 99 && t.ChercherParNom(nom, autre); ++i)
        nom = coupe + QStringLiteral("_%1").arg(i); // cut to 16 characters
    const IResultat r =
        ServicesTablesRessources().ModifierChamp(t, numero, QStringLiteral("Nom"), &nom, sizeof nom);
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        // A refused rename leaves the group as it is, rather than losing it with its components.
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(QStringLiteral("Correction Nom impossible pour groupe ") +
                                           t.DumpGroupeCourant(DumpTrace, QString(), 0, false));
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(QStringLiteral("Correction Nom pour groupe ") +
                                     t.DumpGroupeCourant(DumpTrace, QString(), 0, false));
}

// ---- Current base slot ----

bool GroupeExiste(std::uint32_t numero) {
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr && t->GroupeExiste(numero);
}

std::uint32_t IdentDeGroupe(std::uint32_t numero) {
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr ? t->IdentDeGroupe(numero) : 0;
}

std::uint32_t NumeroDeGroupeParIdent(std::uint32_t ident) {
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr ? t->NumeroDeGroupeParIdent(ident) : 0;
}

std::uint32_t NumeroDeGroupeParDefaut() {
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr ? t->NumeroDeGroupeParDefaut() : 0;
}

QString NomDeGroupe(std::uint32_t numero) {
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr ? t->NomDeGroupe(numero) : QString();
}

QString NomGroupeCourant() {
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t->NomGroupeCourant() : QString();
}

bool EstNomGroupeCourantVide() {
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr && t->Handle() != nullptr && t->EstNomGroupeCourantVide();
}

bool ChercherGroupe(const QString& nom) {
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr && t->Handle() != nullptr && t->ChercherGroupe(TypeChaineCourte16(nom));
}

std::uint32_t GroupeGEPDeGroupe(std::uint32_t numero) {
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr ? t->GroupeGEPDeGroupe(numero) : 0;
}

bool GroupesEgaux(std::uint32_t groupe1, std::uint32_t groupe2) {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    if (t == nullptr) return groupe1 == groupe2;
    const TypeIndicesParGenreRessource a = t->EnsemblesComposantesDeGroupe(groupe1);
    const TypeIndicesParGenreRessource b = t->EnsemblesComposantesDeGroupe(groupe2);
    constexpr auto classe = std::size_t(TypeGenreRessource::Classe);
    constexpr auto partie = std::size_t(TypeGenreRessource::PartieDivision);
    return a[classe] == b[classe] && a[partie] == b[partie];
}

// ---- TGroupe ----

bool TGroupe::Existe(std::uint32_t numero) {
    return GroupeExiste(numero);
}

bool TGroupe::EstSansNom(std::uint32_t numero) {
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr && t->EstArticleParDefaut(numero);
}

std::int32_t TGroupe::NombreDOccurences(std::uint32_t numero) {
    return GroupeExiste(numero) ? 1 : 0;
}

bool TGroupe::LireArticle(std::uint32_t numero, TArticleGroupe& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    TNetGroupe* t = GroupesBaseCourante();
    if (t == nullptr || !t->GroupeExiste(numero)) return false;
    return t->LireArticle(numero, article);
}

QString TGroupe::Nom(std::uint32_t numero) {
    return NomDeGroupe(numero);
}

void TGroupe::NomTALISEN(std::uint32_t numero, QString& s) {
    TNetGroupe* t = GroupesBaseCourante();
    s = t != nullptr ? t->NomTALISENDeGroupe(numero) : QString();
}

bool TGroupe::ChercherParNom(const QString& nom, std::uint32_t& numero) {
    numero = 0;
    TNetGroupe* t = GroupesBaseCourante();
    return t != nullptr && t->ChercherParNom(TypeChaineCourte16(nom), numero);
}

bool TGroupe::AComposantes(std::uint32_t groupe) {
    return NombreComposantesDeGroupe(groupe) != 0;
}

void TGroupe::ListerComposantes(std::uint32_t groupe, TGenreRessourceEtNumeroDynArray& liste) {
    ListerComposantesDeGroupe(groupe, NumeroBaseCourante(), liste);
}

void TGroupe::ListerPartiesComposantes(std::uint32_t groupe, std::vector<std::uint32_t>& liste) {
    liste.clear();
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    if (t != nullptr)
        liste = t->EnsemblesComposantesDeGroupe(groupe)[std::size_t(TypeGenreRessource::PartieDivision)];
}

void TGroupe::ListerGroupesDeComposante(TypeGenreRessource genre, std::uint32_t composante,
                                        TGenreRessourceEtNumeroDynArray& liste) {
    ::ListerGroupesDeComposante(genre, composante, liste);
}

void TGroupe::GroupesDeComposante(TypeGenreRessource genre, std::uint32_t ressource,
                                  std::vector<std::uint32_t>& groupes) {
    groupes.clear();
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    if (t != nullptr) groupes = t->GroupesDeComposante(genre, ressource);
}

// ---- Registration ----

void EnregistrerServicesGroupe() {
    EnregistrerRessource(TypeGenreRessource::Groupe,
                         std::make_shared<TRessourceTable>(
                             TypeGenreRessource::Groupe, []() -> TNetXi* { return GroupesBaseCourante(); }));
    EnregistrerServicesTableReference({QStringLiteral("GROUPE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetGroupe* g = TableGroupe(b);
                                           return g != nullptr ? g->NumeroDeGroupeParDefaut() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetGroupe* g = TableGroupe(b);
                                           return g != nullptr ? g->NomDeGroupe(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool idents) {
                                           TNetGroupe* g = TableGroupe(b);
                                           return g != nullptr && g->Handle() != nullptr
                                                      ? g->DumpGroupe(n, DumpTrace, QString(), indentation,
                                                                      idents)
                                                      : QString();
                                       }});
}
