#include "model/ressources/WinPartieDeClasse.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ecole/ParcoursClasses.h"
#include "database/NumerosDePlage.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <cstring>

THandlesTable<TNetPartieDeClasse> HandlesPartieDeClasse{};
TypeAffichagePartieDeClasse AffichagePartieDeClasse = AP_Aucun;

TNetPartieDeClasse* PartiesDeClasseBaseCourante() {
    return TableDeSlot(HandlesPartieDeClasse, NumeroBaseCourante());
}

TNetPartieDeClasse* TablePartieDeClasse(INetBaseTables& base) {
    TNetPartieDeClasse* t = dynamic_cast<TNetPartieDeClasse*>(base.TableXi(QStringLiteral("PARTIEDECLASSE")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

int ModeAffichagePartieDeClasse(TypeAffichagePartieDeClasse affichage, bool classeImplicite) {
    switch (affichage) {
    case AP_Complet:
        return classeImplicite ? 1 : 3;
    case AP_Partiel:
        return classeImplicite ? 0 : 2;
    default:
        return 0;
    }
}

namespace {

TNetPartieDeClasse* Courante() {
    TNetPartieDeClasse* t = PartiesDeClasseBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetXi* TableMatiere(TNetXi& table) {
    TNetXi* m = table.Base().TableXi(QStringLiteral("MATIERE"));
    return m != nullptr && m->Handle() != nullptr ? m : nullptr;
}

// A part made for a subject holds the subject's ident in the file, its record number in memory.
void LireValeurGeneration(TNetXi& table, const unsigned char*, unsigned char* memoire, int,
                          IResultat& resultat) {
    TArticlePartieDeClasse& a = *reinterpret_cast<TArticlePartieDeClasse*>(memoire);
    if (a.GenerationAutomatique != GenerationPourMatiere) return;
    TNetXi* matieres = TableMatiere(table);
    std::uint32_t numero = 0;
    if (matieres == nullptr || a.ValeurGeneration == 0 ||
        !matieres->NumeroDIdent(a.ValeurGeneration, numero)) {
        numero = 0;
        table.ErreurDeserialisation(resultat, QStringLiteral("Matière inexistante"));
    }
    a.ValeurGeneration = numero;
}

void EcrireValeurGeneration(TNetXi& table, const unsigned char* memoire, unsigned char* fichier,
                            std::uint32_t, IResultat& resultat) {
    const TArticlePartieDeClasse& a = *reinterpret_cast<const TArticlePartieDeClasse*>(memoire);
    if (a.GenerationAutomatique != GenerationPourMatiere) return;
    TNetXi* matieres = TableMatiere(table);
    std::uint32_t ident = 0;
    if (matieres == nullptr || a.ValeurGeneration == 0 ||
        !matieres->IdentDeNumero(a.ValeurGeneration, ident)) {
        ident = 0;
        table.ErreurSerialisation(resultat, QStringLiteral("Matière inexistante"));
    }
    std::memcpy(fichier + 90, &ident, 4);
}

void CorpsAncien(TDeclarationFormat<TArticlePartieDeClasse>& f) {
    f.Champ(&TArticlePartieDeClasse::Ident, 0)
        .ChaineAnsi(&TArticlePartieDeClasse::Nom, 4, 16)
        .Champ(&TArticlePartieDeClasse::Effectif, 24)
        .Champ(&TArticlePartieDeClasse::HorsEnseignement, 28)
        .Champ(&TArticlePartieDeClasse::Classe, 32)
        .Champ(&TArticlePartieDeClasse::Partition, 36)
        .Champ(&TArticlePartieDeClasse::DivisionGEP, 40)
        .ChaineAnsi(&TArticlePartieDeClasse::NomDivisionGEP, 44, 16);
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionPartieDeClasse() {
    static const auto description = [] {
        TDeclarationTable<TArticlePartieDeClasse> t(QStringLiteral("PARTIEDECLASSE"),
                                                    QStringLiteral("TNetPartieDeClasse"));
        t.Champ(QStringLiteral("Nom"), &TArticlePartieDeClasse::Nom)
            .Champ(QStringLiteral("Effectif"), &TArticlePartieDeClasse::Effectif)
            .Champ(QStringLiteral("HorsEnseignement"), &TArticlePartieDeClasse::HorsEnseignement)
            .Reference(QStringLiteral("Classe"), &TArticlePartieDeClasse::Classe, QStringLiteral("CLASSE"),
                       {true, false, 0})
            .Reference(QStringLiteral("Partition"), &TArticlePartieDeClasse::Partition,
                       QStringLiteral("PARTITION"))
            .Reference(QStringLiteral("DivisionGEP"), &TArticlePartieDeClasse::DivisionGEP,
                       QStringLiteral("DIVISIONGEP"))
            .Champ(QStringLiteral("NomDivisionGEP"), &TArticlePartieDeClasse::NomDivisionGEP)
            .Champ(QStringLiteral("GenerationAutomatique"), &TArticlePartieDeClasse::GenerationAutomatique)
            .Champ(QStringLiteral("ValeurGeneration"), &TArticlePartieDeClasse::ValeurGeneration)
            .Champ(QStringLiteral("MarqueTransitoire"), &TArticlePartieDeClasse::MarqueTransitoire);
        // Index 2: a name once per partition (ignoring case); 3: the class; 4: the GEP division.
        t.Index(true,
                {t.Cle(&TArticlePartieDeClasse::Partition),
                 t.Cle(&TArticlePartieDeClasse::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte16))});
        t.Index(false, {t.Cle(&TArticlePartieDeClasse::Classe)});
        t.Index(false, {t.Cle(&TArticlePartieDeClasse::DivisionGEP)});
        // MarqueTransitoire is not in any layout: it reads as 0.
        t.FormatCourant(TailleArticleFichierPartieDeClasse)
            .Champ(&TArticlePartieDeClasse::Ident, 0)
            .Champ(&TArticlePartieDeClasse::Nom, 4)
            .Champ(&TArticlePartieDeClasse::Effectif, 38)
            .Champ(&TArticlePartieDeClasse::HorsEnseignement, 42)
            .Champ(&TArticlePartieDeClasse::Classe, 43)
            .Champ(&TArticlePartieDeClasse::Partition, 47)
            .Champ(&TArticlePartieDeClasse::DivisionGEP, 51)
            .Champ(&TArticlePartieDeClasse::NomDivisionGEP, 55)
            .Champ(&TArticlePartieDeClasse::GenerationAutomatique, 89)
            .Champ(&TArticlePartieDeClasse::ValeurGeneration, 90)
            .RegleLecture(LireValeurGeneration)
            .RegleEcriture(EcrireValeurGeneration);
        {
            auto f = t.FormatAncien(QStringLiteral("TNetPartieDeClasseAvant1300"),
                                    VersionInferieureA(13, 0, 0, 0, 1), 64);
            CorpsAncien(f);
        }
        {
            auto f = t.FormatAncien(QStringLiteral("TNetPartieDeClasseAvant1500"),
                                    VersionInferieureA(14, 0, 99, 0, 4), 68);
            CorpsAncien(f);
            f.Champ(&TArticlePartieDeClasse::GenerationAutomatique, 61)
                .Champ(&TArticlePartieDeClasse::ValeurGeneration, 64)
                .RegleLecture(LireValeurGeneration);
        }
        t.Verificateur<TVerificateurClasseDePartieDeClasse>()
            .Verificateur<TVerificateurPartitionDePartieDeClasse>()
            .Verificateur<TVerificateurClasseDePartitionDePartieDeClasse>()
            .Verificateur<TVerificateurDivisionGEPDePartieDeClasse>()
            .Verificateur<TVerificateurGenerationAutomatiqueDePartieDeClasse>();
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetPartieDeClasse::TNetPartieDeClasse(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionPartieDeClasse()), inscription_(HandlesPartieDeClasse, this, slot) {}

TNetPartieDeClasse::~TNetPartieDeClasse() = default;

std::unique_ptr<TNetPartieDeClasse> TNetPartieDeClasse::CreerTable(INetBaseTables& base,
                                                                   const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetPartieDeClasse>(base, slot), version);
}

void TNetPartieDeClasse::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerPartiesDeClasseParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

void TNetPartieDeClasse::InitialiserArticlePartieDeClasse(TArticlePartieDeClasse& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
}

TNetClasse* TNetPartieDeClasse::Classes() const {
    TNetClasse* t = dynamic_cast<TNetClasse*>(Base().TableXi(QStringLiteral("CLASSE")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetPartition* TNetPartieDeClasse::Partitions() const {
    return TablePartition(Base());
}

bool TNetPartieDeClasse::PartieDeClasseExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetPartieDeClasse::IdentDePartieDeClasse(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetPartieDeClasse::NumeroDePartieDeClasseParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && ident != 0 && NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetPartieDeClasse::NumeroDePartieDeClasseParDefaut() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherPartieDeClasse(0, QString()) ? Handle()->XiNumeroCourant() : 0;
}

bool TNetPartieDeClasse::EstSansNom(std::uint32_t numero) {
    TArticlePartieDeClasse a;
    if (Handle() == nullptr || !LireArticle(numero, a) || a.Nom.Longueur != 0) return false;
    TNetClasse* classes = Classes();
    return classes != nullptr && a.Classe == classes->NumeroDeClasseParDefaut();
}

std::uint32_t TNetPartieDeClasse::ClasseDePartieDeClasse(std::uint32_t numero) const {
    TArticlePartieDeClasse a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Classe : 0;
}

std::uint32_t TNetPartieDeClasse::PartitionDePartieDeClasse(std::uint32_t numero) const {
    TArticlePartieDeClasse a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Partition : 0;
}

void TNetPartieDeClasse::GenerationDePartieDeClasse(std::uint32_t numero, std::uint8_t& genre,
                                                    std::uint32_t& valeur) const {
    TArticlePartieDeClasse a;
    const bool lu = Handle() != nullptr && LireArticle(numero, a);
    genre = lu ? a.GenerationAutomatique : 0;
    valeur = lu ? a.ValeurGeneration : 0;
}

bool TNetPartieDeClasse::ChercherPartieDeClasse(std::uint32_t partition, const QString& nom) {
    if (Handle() == nullptr) return false;
    std::memset(static_cast<void*>(&Courant()), 0, sizeof(TArticlePartieDeClasse));
    Courant().Partition = partition;
    Courant().Nom = nom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::vector<std::uint32_t> TNetPartieDeClasse::ListerPartiesDeClasse(std::uint32_t classe) {
    if (Handle() == nullptr) return {};
    TArticlePartieDeClasse cle{};
    cle.Classe = classe;
    return Handle()->XiListerNumerosCle(3, &cle);
}

std::vector<std::uint32_t> TNetPartieDeClasse::ListerPartiesSoeurs(std::uint32_t partie) {
    if (!PartieDeClasseExiste(partie)) return {};
    std::vector<std::uint32_t> liste = ListerPartiesDeClasse(ClasseDePartieDeClasse(partie));
    liste.erase(std::remove(liste.begin(), liste.end(), partie), liste.end());
    std::sort(liste.begin(), liste.end());
    return liste;
}

std::vector<std::uint32_t> TNetPartieDeClasse::ListerPartiesDePartition(std::uint32_t partition) {
    std::vector<std::uint32_t> liste;
    if (Handle() == nullptr) return liste;
    TArticlePartieDeClasse a;
    for (std::uint32_t n : Handle()->XiListerNumeros(0))
        if (LireArticle(n, a) && a.Partition == partition) liste.push_back(n);
    return liste;
}

std::uint32_t TNetPartieDeClasse::PartieDePartitionParValeur(std::uint32_t partition, std::uint32_t valeur) {
    TArticlePartieDeClasse a;
    for (std::uint32_t n : ListerPartiesDePartition(partition))
        if (LireArticle(n, a) && a.ValeurGeneration == valeur) return n;
    return 0;
}

std::vector<std::uint32_t> TNetPartieDeClasse::ListerPartiesDeDivisionGEP(std::uint32_t divisionGEP) {
    if (Handle() == nullptr) return {};
    TArticlePartieDeClasse cle{};
    cle.DivisionGEP = divisionGEP;
    return Handle()->XiListerNumerosCle(4, &cle);
}

std::vector<std::uint32_t> TNetPartieDeClasse::ListerPartiesDeClasseHorsPartition(std::uint32_t classe,
                                                                                  std::uint32_t partition) {
    std::vector<std::uint32_t> liste;
    TArticlePartieDeClasse a;
    for (std::uint32_t n : ListerPartiesDeClasse(classe))
        if (LireArticle(n, a) && a.Partition != partition) liste.push_back(n);
    return liste;
}

namespace {

bool Parcourir(TNetPartieDeClasse& t, const std::vector<std::uint32_t>& liste,
               const std::function<bool(std::uint32_t)>& traitement) {
    if (t.Handle() == nullptr) return false;
    XiGardeCourant garde(*t.Handle());
    for (std::uint32_t n : liste) {
        if (!t.Handle()->XiLire(n)) continue;
        if (traitement(n)) return true;
    }
    return false;
}

} // namespace

bool TNetPartieDeClasse::ParcourirPartiesDeClasse(std::uint32_t classe,
                                                  const std::function<bool(std::uint32_t)>& traitement) {
    return Parcourir(*this, ListerPartiesDeClasse(classe), traitement);
}

bool TNetPartieDeClasse::ParcourirPartiesDePartition(std::uint32_t partition,
                                                     const std::function<bool(std::uint32_t)>& traitement) {
    return Parcourir(*this, ListerPartiesDePartition(partition), traitement);
}

// ---- Texts ----

QString TNetPartieDeClasse::NomAffiche(std::uint32_t numero, int mode) const {
    TArticlePartieDeClasse a;
    if (numero == 0 || Handle() == nullptr || !LireArticle(numero, a)) return {};
    const QString nom = a.Nom.VersChaine();
    const auto partition = [&] {
        const TNetPartition* p = Partitions();
        return QStringLiteral("<") + (p != nullptr ? p->NomAffiche(a.Partition, 0) : QString()) +
               QStringLiteral("> ");
    };
    const auto classe = [&] {
        const TNetClasse* c = Classes();
        return QStringLiteral("<") + (c != nullptr ? c->NomDeClasse(a.Classe) : QString()) +
               QStringLiteral("> ");
    };
    switch (mode) {
    case 1:
        return partition() + nom;
    case 2:
        return classe() + nom;
    case 3:
        return classe() + partition() + nom;
    default:
        return nom;
    }
}

QString TNetPartieDeClasse::ListeNomsAffiches(const std::vector<std::uint32_t>& numeros, int mode,
                                              const QString& separateur) const {
    QStringList noms;
    for (std::uint32_t n : numeros)
        noms << NomAffiche(n, mode);
    return noms.join(separateur);
}

QString TNetPartieDeClasse::NomPartieDeClasseCourante(int mode) {
    return Handle() != nullptr ? NomAffiche(Handle()->XiNumeroCourant(), mode) : QString();
}

QString LibelleGenerationPartie(INetBaseTables& base, std::uint8_t genre, std::uint32_t valeur) {
    switch (genre) {
    case GenerationUtilisateur:
        return QStringLiteral("créée par l'utilisateur");
    case GenerationPourMatiere:
        return ServicesTablesRessources().LibelleReference(base, QStringLiteral("MATIERE"), valeur);
    case GenerationDedoublement:
        return valeur == 1 ? QStringLiteral("dédoublement - 1ère moitié")
                           : QStringLiteral("dédoublement - 2e moitié");
    case GenerationDedoublementSexe:
        return valeur == 1 ? QStringLiteral("dédoublement - garçons")
                           : QStringLiteral("dédoublement - filles");
    case GenerationProgramme:
        return QStringLiteral("créée par ZEF");
    default:
        return {};
    }
}

QString TNetPartieDeClasse::LibelleGeneration(std::uint32_t numero) const {
    TArticlePartieDeClasse a;
    if (Handle() == nullptr || !LireArticle(numero, a)) return {};
    return LibelleGenerationPartie(Base(), a.GenerationAutomatique, a.ValeurGeneration);
}

QString TNetPartieDeClasse::DumpPartieDeClasse(std::uint32_t numero, bool idents, int indentation) const {
    TArticlePartieDeClasse a;
    const QString marge(indentation, QLatin1Char(' '));
    if (Handle() == nullptr || !LireArticle(numero, a))
        return QStringLiteral("%1PartieDeClasse N°%2 inconnu").arg(marge).arg(numero);
    const auto reference = [&](const QString& table, std::uint32_t n) -> std::uint32_t {
        if (!idents) return n;
        TNetXi* t = Base().TableXi(table);
        std::uint32_t ident = 0;
        return t != nullptr && t->Handle() != nullptr && t->IdentDeNumero(n, ident) ? ident : 0;
    };
    return marge + QStringLiteral("PartieDeClasse : N°%1; Ident = %2; Nom = '%3'; Effectif = %4; "
                                  "HorsEnseignement = %5; Classe = %6; Partition = %7; DivisionGEP = %8; "
                                  "NomDivisionGEP = '%9;'")
                       .arg(numero)
                       .arg(a.Ident)
                       .arg(a.Nom.VersChaine(),
                            a.Effectif == 0 ? QStringLiteral("-") : QString::number(a.Effectif),
                            TexteBooleenTraduit(a.HorsEnseignement))
                       .arg(reference(QStringLiteral("CLASSE"), a.Classe))
                       .arg(reference(QStringLiteral("PARTITION"), a.Partition))
                       .arg(reference(QStringLiteral("DIVISIONGEP"), a.DivisionGEP))
                       .arg(a.NomDivisionGEP.VersChaine());
}

// ---- Current base slot ----

bool PartieDeClasseExiste(std::uint32_t Numero) {
    TNetPartieDeClasse* t = Courante();
    return t != nullptr && t->PartieDeClasseExiste(Numero);
}

std::uint32_t IdentDePartieDeClasse(std::uint32_t Numero) {
    TNetPartieDeClasse* t = Courante();
    return t != nullptr ? t->IdentDePartieDeClasse(Numero) : 0;
}

std::uint32_t NumeroDePartieDeClasseParIdent(std::uint32_t Ident) {
    TNetPartieDeClasse* t = Courante();
    return t != nullptr ? t->NumeroDePartieDeClasseParIdent(Ident) : 0;
}

std::uint32_t NumeroDePartieDeClasseParDefaut() {
    TNetPartieDeClasse* t = Courante();
    return t != nullptr ? t->NumeroDePartieDeClasseParDefaut() : 0;
}

std::uint32_t ClasseDePartieDeClasse(std::uint32_t Numero) {
    TNetPartieDeClasse* t = Courante();
    return t != nullptr ? t->ClasseDePartieDeClasse(Numero) : 0;
}

std::uint32_t PartitionDePartieDeClasse(std::uint32_t Numero) {
    TNetPartieDeClasse* t = Courante();
    return t != nullptr ? t->PartitionDePartieDeClasse(Numero) : 0;
}

void NomPartieDeClasseCourante(int Mode, QString& S) {
    TNetPartieDeClasse* t = Courante();
    S = t != nullptr ? t->NomPartieDeClasseCourante(Mode) : QString();
}

void NomDePartieDeClasse(std::uint32_t Numero, int Mode, QString& S) {
    TNetPartieDeClasse* t = Courante();
    S = t != nullptr ? t->NomAffiche(Numero, Mode) : QString();
}

// ---- Resource class ----

bool TPartieDeClasse::LireArticle(std::uint32_t numero, TArticlePartieDeClasse& article) {
    TNetPartieDeClasse::InitialiserArticlePartieDeClasse(article);
    TNetPartieDeClasse* t = Courante();
    return t != nullptr && t->LireArticle(numero, article);
}

std::uint32_t TPartieDeClasse::NumeroClasse(std::uint32_t numero) {
    return ClasseDePartieDeClasse(numero);
}

std::uint32_t TPartieDeClasse::NumeroPartition(std::uint32_t numero) {
    return PartitionDePartieDeClasse(numero);
}

void TPartieDeClasse::ListerPartiesDeClasse(std::uint32_t classe, std::vector<std::uint32_t>& liste) {
    TNetPartieDeClasse* t = Courante();
    liste = t != nullptr ? t->ListerPartiesDeClasse(classe) : std::vector<std::uint32_t>{};
}

std::uint32_t TPartieDeClasse::NombreDeParties(std::uint32_t classe) {
    TNetPartieDeClasse* t = Courante();
    return t != nullptr ? t->NombreDeParties(classe) : 0;
}

void TPartieDeClasse::NomAffiche(std::uint32_t numero, int mode, QString& s) {
    NomDePartieDeClasse(numero, mode, s);
}

void TPartieDeClasse::LibelleGeneration(std::uint32_t numero, QString& s) {
    TNetPartieDeClasse* t = Courante();
    s = t != nullptr ? t->LibelleGeneration(numero) : QString();
}

void TClasse::ListerParties(const TNetClasse& table, std::uint32_t classe,
                            std::vector<std::uint32_t>& liste) {
    TNetPartieDeClasse* t = TablePartieDeClasse(table.Base());
    liste = t != nullptr ? t->ListerPartiesDeClasse(classe) : std::vector<std::uint32_t>{};
}

namespace {

// The dispatch's answers for class parts: the default part is the one with an empty name in the
// default class, and names follow the parts' display modes.
class TRessourcePartieDeClasse : public TRessourceTable {
public:
    TRessourcePartieDeClasse()
        : TRessourceTable(TypeGenreRessource::PartieDivision,
                          []() -> TNetXi* { return PartiesDeClasseBaseCourante(); }) {}
    bool EstSansNom(std::uint32_t numero) const override {
        TNetPartieDeClasse* t = Courante();
        return t != nullptr && t->EstSansNom(numero);
    }
    std::uint32_t NumeroParDefaut() const override { return NumeroDePartieDeClasseParDefaut(); }
    bool LibelleCourant(std::uint8_t, std::uint8_t formatPartie, QString& texte) const override {
        TNetPartieDeClasse* t = Courante();
        if (t == nullptr) return false;
        texte = t->NomPartieDeClasseCourante(formatPartie);
        return true;
    }
};

// ---- Checkers ----

TNetPartieDeClasse& Parties(const TVerificationArticle& v) {
    return static_cast<TNetPartieDeClasse&>(*v.Table());
}

IResultat Erreur(const TVerificationArticle& v, const QString& texte) {
    TNetPartieDeClasse& t = Parties(v);
    return std::make_shared<TErreur>(texte + t.DumpPartieDeClasse(t.Handle()->XiNumeroCourant()));
}

// The part is deleted, with its trace taken before.
IResultat Supprimer(const TVerificationArticle& v, TOptionsVerificationArticle& options) {
    TNetPartieDeClasse& t = Parties(v);
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString trace = t.DumpPartieDeClasse(numero);
    IResultat r;
    try {
        r = t.SupprimerArticle(numero);
    } catch (const std::exception&) {
        r = std::make_shared<TErreur>(QStringLiteral("Suppression impossible"));
    }
    options.Arret = true;
    return std::make_shared<TErreur>((EstEchec(r)
                                          ? QStringLiteral("Suppression impossible pour la PartieDeClasse ")
                                          : QStringLiteral("Suppression de la PartieDeClasse ")) +
                                     trace);
}

// A repair that writes the current part changed by `corriger`; a second failure, or a refused write,
// deletes the part.
IResultat Reparer(const TVerificationArticle& v, TOptionsVerificationArticle& options, const QString& texte,
                  const std::function<void(TArticlePartieDeClasse&)>& corriger) {
    TNetPartieDeClasse& t = Parties(v);
    if (options.NombreCorrections > 1) return Supprimer(v, options);
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    TArticlePartieDeClasse a = t.Courant();
    corriger(a);
    IResultat r;
    try {
        r = t.ModifierArticle(numero, a);
    } catch (const std::exception&) {
        r = std::make_shared<TErreur>(QStringLiteral("Modification impossible"));
    }
    if (EstEchec(r)) return Supprimer(v, options);
    t.Handle()->XiLire(numero);
    return std::make_shared<TErreur>(texte + t.DumpPartieDeClasse(numero));
}

bool Vivante(const TVerificationArticle& v, const QString& table, std::uint32_t numero) {
    return ArticleVivant(v.Table()->Base(), table, numero);
}

} // namespace

IResultat TVerificateurClasseDePartieDeClasse::VerifierArticle(TOptionsVerificationArticle&) {
    TNetPartieDeClasse& t = Parties(*this);
    const TArticlePartieDeClasse& a = t.Courant();
    TNetClasse* classes = t.Classes();
    bool correct = classes != nullptr && classes->ClasseExiste(a.Classe);
    // Only the default part may belong to the default class.
    if (correct && a.Nom.Longueur != 0) correct = a.Classe != classes->NumeroDeClasseParDefaut();
    return correct ? IResultat{}
                   : Erreur(*this, QStringLiteral("NumeroClasse incorrect pour la PartieDeClasse "));
}
IResultat TVerificateurClasseDePartieDeClasse::CorrigerArticle(TOptionsVerificationArticle& options) {
    return Supprimer(*this, options);
}

IResultat TVerificateurPartitionDePartieDeClasse::VerifierArticle(TOptionsVerificationArticle&) {
    const TArticlePartieDeClasse& a = Parties(*this).Courant();
    if (a.Partition == 0 || Vivante(*this, QStringLiteral("PARTITION"), a.Partition)) return {};
    return Erreur(*this, QStringLiteral("NumeroPartition incorrect pour la PartieDeClasse "));
}
IResultat TVerificateurPartitionDePartieDeClasse::CorrigerArticle(TOptionsVerificationArticle& options) {
    return Supprimer(*this, options);
}

IResultat TVerificateurClasseDePartitionDePartieDeClasse::VerifierArticle(TOptionsVerificationArticle&) {
    TNetPartieDeClasse& t = Parties(*this);
    const TArticlePartieDeClasse& a = t.Courant();
    const TNetPartition* p = t.Partitions();
    if (a.Partition == 0 || p == nullptr || !p->PartitionExiste(a.Partition) ||
        p->ClasseDePartition(a.Partition) == a.Classe)
        return {};
    return Erreur(*this, QStringLiteral("NumeroPartition incorrect pour la PartieDeClasse "));
}
IResultat
TVerificateurClasseDePartitionDePartieDeClasse::CorrigerArticle(TOptionsVerificationArticle& options) {
    const TNetPartition* p = Parties(*this).Partitions();
    return Reparer(*this, options,
                   QStringLiteral("Affectation classe de la partition pour la PartieDeClasse "),
                   [p](TArticlePartieDeClasse& a) { a.Classe = p->ClasseDePartition(a.Partition); });
}

IResultat TVerificateurDivisionGEPDePartieDeClasse::VerifierArticle(TOptionsVerificationArticle&) {
    const TArticlePartieDeClasse& a = Parties(*this).Courant();
    if (a.DivisionGEP == 0 || Vivante(*this, QStringLiteral("DIVISIONGEP"), a.DivisionGEP)) return {};
    return Erreur(*this, QStringLiteral("NumeroDivisionGEP incorrect pour le PartieDeClasse "));
}
IResultat TVerificateurDivisionGEPDePartieDeClasse::CorrigerArticle(TOptionsVerificationArticle& options) {
    // The default GEP division is always "none": its name goes too.
    return Reparer(*this, options, QStringLiteral("Affectation DivisionGEP pour la PartieDeClasse "),
                   [](TArticlePartieDeClasse& a) {
                       a.DivisionGEP = 0;
                       a.NomDivisionGEP = QString();
                   });
}

IResultat TVerificateurGenerationAutomatiqueDePartieDeClasse::VerifierArticle(TOptionsVerificationArticle&) {
    const TArticlePartieDeClasse& a = Parties(*this).Courant();
    bool correct = false;
    switch (a.GenerationAutomatique) {
    case GenerationUtilisateur:
    case GenerationProgramme:
        correct = a.ValeurGeneration == 0;
        break;
    case GenerationPourMatiere:
        correct = Vivante(*this, QStringLiteral("MATIERE"), a.ValeurGeneration);
        break;
    case GenerationDedoublement:
    case GenerationTiers:
    case GenerationDedoublementSexe:
        correct = a.ValeurGeneration == 1 || a.ValeurGeneration == 2;
        break;
    default:
        break;
    }
    return correct ? IResultat{}
                   : Erreur(*this, QStringLiteral("GenerationAutomatique incorrect pour la PartieDeClasse "));
}
IResultat
TVerificateurGenerationAutomatiqueDePartieDeClasse::CorrigerArticle(TOptionsVerificationArticle& options) {
    return Reparer(*this, options,
                   QStringLiteral("Affectation generationAutomatique par defaut pour la PartieDeClasse "),
                   [](TArticlePartieDeClasse& a) {
                       a.GenerationAutomatique = GenerationUtilisateur;
                       a.ValeurGeneration = 0;
                   });
}

void EnregistrerServicesPartieDeClasse() {
    EnregistrerRessource(TypeGenreRessource::PartieDivision, std::make_shared<TRessourcePartieDeClasse>());
    EnregistrerServicesTableReference({QStringLiteral("PARTIEDECLASSE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetPartieDeClasse* t = TablePartieDeClasse(b);
                                           return t != nullptr ? t->NumeroDePartieDeClasseParDefaut() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetPartieDeClasse* t = TablePartieDeClasse(b);
                                           return t != nullptr ? t->NomAffiche(n, 0) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool idents) {
                                           TNetPartieDeClasse* t = TablePartieDeClasse(b);
                                           return t != nullptr ? t->DumpPartieDeClasse(n, idents, indentation)
                                                               : QString();
                                       }});
    // A class with parts is in use (bit 3 of the class usage).
    ServicesParcoursClasses().Utilisations[3] = [](INetBaseTables& base, std::uint32_t classe) {
        const TNetPartieDeClasse* t = TablePartieDeClasse(base);
        TArticlePartieDeClasse cle{};
        cle.Classe = classe;
        return t != nullptr &&
               PlageNonVide(*t, 3, cle, [classe](const TArticlePartieDeClasse& a) { return a.Classe == classe; });
    };
}
