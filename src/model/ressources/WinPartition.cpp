#include "model/ressources/WinPartition.h"

#include "core/Dictionnaire.h"
#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/OrdreReseau.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ecole/ParcoursClasses.h"
#include "database/NumerosDePlage.h"

#include <cstring>

THandlesTable<TNetPartition> HandlesPartition{};

TNetPartition* PartitionsBaseCourante() {
    return TableDeSlot(HandlesPartition, NumeroBaseCourante());
}

TNetPartition* TablePartition(INetBaseTables& base) {
    TNetPartition* t = dynamic_cast<TNetPartition*>(base.TableXi(QStringLiteral("PARTITION")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

namespace {

void CorpsAncien(TDeclarationFormat<TArticlePartition>& f) {
    f.Champ(&TArticlePartition::Ident, 0)
        .ChaineAnsi(&TArticlePartition::Nom, 4, 12)
        .Champ(&TArticlePartition::Classe, 20)
        .Champ(&TArticlePartition::CouleurParties, 24);
}

TNetPartition* CourantePartition() {
    TNetPartition* t = PartitionsBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionPartition() {
    static const auto description = [] {
        TDeclarationTable<TArticlePartition> t(QStringLiteral("PARTITION"), QStringLiteral("TNetPartition"));
        t.Champ(QStringLiteral("Nom"), &TArticlePartition::Nom)
            .Reference(QStringLiteral("Classe"), &TArticlePartition::Classe, QStringLiteral("CLASSE"),
                       {true, false, 0})
            .Champ(QStringLiteral("CouleurParties"), &TArticlePartition::CouleurParties)
            .Champ(QStringLiteral("GenerationAutomatique"), &TArticlePartition::GenerationAutomatique);
        // Index 2: the class then the name, unique ignoring case; 3: the generation.
        t.Index(true, {t.Cle(&TArticlePartition::Classe),
                       t.Cle(&TArticlePartition::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte12))});
        t.Index(false, {t.Cle(&TArticlePartition::GenerationAutomatique)});
        t.FormatCourantCompact();
        {
            // Before 13 the byte was a flag: set means made for a subject.
            auto f = t.FormatAncien(QStringLiteral("TNetPartitionAvant1300"),
                                    VersionInferieureA(13, 0, 0, 0, 1), 32);
            CorpsAncien(f);
            f.Champ(&TArticlePartition::GenerationAutomatique, 28)
                .RegleLecture([](TNetXi&, const unsigned char*, unsigned char* memoire, int, IResultat&) {
                    TArticlePartition& a = *reinterpret_cast<TArticlePartition*>(memoire);
                    a.GenerationAutomatique = a.GenerationAutomatique != 0 ? 1 : 0;
                });
        }
        {
            auto f = t.FormatAncien(QStringLiteral("TNetPartitionAvant1500"),
                                    VersionInferieureA(14, 0, 99, 0, 4), 32);
            CorpsAncien(f);
            f.Champ(&TArticlePartition::GenerationAutomatique, 28);
        }
        t.Verificateur<TVerificateurClasseDePartition>();
        return t.Construire();
    }();
    return description;
}

TNetPartition::TNetPartition(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionPartition()), inscription_(HandlesPartition, this, slot) {}

TNetPartition::~TNetPartition() = default;

std::unique_ptr<TNetPartition> TNetPartition::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                         int slot) {
    return PreparerTable(std::make_unique<TNetPartition>(base, slot), version);
}

TNetClasse* TNetPartition::Classes() const {
    TNetClasse* t = dynamic_cast<TNetClasse*>(Base().TableXi(QStringLiteral("CLASSE")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

void TNetPartition::InitialiserArticlePartition(TArticlePartition& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    if (TNetClasse* c = Classes()) a.Classe = c->NumeroDeClasseParDefaut();
}

bool TNetPartition::PartitionExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetPartition::IdentDePartition(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetPartition::NumeroDePartitionParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && ident != 0 && NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetPartition::ClasseDePartition(std::uint32_t numero) const {
    TArticlePartition a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Classe : 0;
}

std::uint8_t TNetPartition::GenerationDePartition(std::uint32_t numero) const {
    TArticlePartition a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.GenerationAutomatique : 0;
}

QString TNetPartition::NomDePartition(std::uint32_t numero) const {
    TArticlePartition a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Nom.VersChaine() : QString();
}

bool TNetPartition::ChercherPartition(std::uint32_t classe, const QString& nom) {
    if (Handle() == nullptr) return false;
    std::memset(static_cast<void*>(&Courant()), 0, sizeof(TArticlePartition));
    Courant().Classe = classe;
    Courant().Nom = nom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::vector<std::uint32_t> TNetPartition::ListerPartitionsDeClasse(std::uint32_t classe) {
    std::vector<std::uint32_t> liste;
    if (Handle() == nullptr) return liste;
    TArticlePartition a;
    for (std::uint32_t n : Handle()->XiListerNumeros(2))
        if (LireArticle(n, a) && a.Classe == classe) liste.push_back(n);
    return liste;
}

bool TNetPartition::PartitionDeClasseParGeneration(std::uint32_t classe, std::uint8_t genre) {
    TArticlePartition a;
    for (std::uint32_t n : ListerPartitionsDeClasse(classe))
        if (LireArticle(n, a) && a.GenerationAutomatique == genre) return Handle()->XiLire(n);
    return false;
}

bool TNetPartition::ParcourirPartitionsDeClasse(std::uint32_t classe,
                                                const std::function<bool(std::uint32_t)>& traitement) {
    if (Handle() == nullptr) return false;
    XiGardeCourant garde(*Handle());
    // The list is taken first: the treatment may delete the current partition.
    for (std::uint32_t n : ListerPartitionsDeClasse(classe)) {
        if (!Handle()->XiLire(n)) continue;
        if (traitement(n)) return true;
    }
    return false;
}

QString TNetPartition::NomAffiche(std::uint32_t numero, int mode) const {
    TArticlePartition a;
    if (Handle() == nullptr || !LireArticle(numero, a)) return {};
    if (mode == 0) return a.Nom.VersChaine();
    if (mode != 1) return {};
    const TNetClasse* c = Classes();
    return QStringLiteral("<") + (c != nullptr ? c->NomDeClasse(a.Classe) : QString()) +
           QStringLiteral("> ") + a.Nom.VersChaine();
}

QString TNetPartition::LibelleGeneration(std::uint8_t genre) {
    static const char* const cles[] = {
        "WinPartieDeClasseGenerationManuelle", "WinPartieDeClasseGenerationPourMatiere",
        "WinPartieDeClasseGenerationPourDedoublement", "WinPartieDeClasseGenerationPourUnTiersDeuxTiers"};
    return genre < 4 ? Traduire(QString::fromLatin1(cles[genre])) : QString();
}

QString NomCouleur(std::uint32_t couleur) {
    static const struct {
        std::uint32_t Valeur;
        const char* Nom;
    } noms[] = {
        {0x000000, "clBlack"},  {0x000080, "clMaroon"},  {0x008000, "clGreen"}, {0x008080, "clOlive"},
        {0x800000, "clNavy"},   {0x800080, "clPurple"},  {0x808000, "clTeal"},  {0x808080, "clGray"},
        {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"},     {0x00FF00, "clLime"},  {0x00FFFF, "clYellow"},
        {0xFF0000, "clBlue"},   {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},  {0xFFFFFF, "clWhite"}};
    for (const auto& n : noms)
        if (n.Valeur == couleur) return QString::fromLatin1(n.Nom);
    return QStringLiteral("$%1").arg(couleur, 8, 16, QLatin1Char('0')).toUpper();
}

QString TNetPartition::DumpPartition(std::uint32_t numero, bool idents, int indentation) const {
    TArticlePartition a;
    if (Handle() == nullptr || !LireArticle(numero, a))
        return QStringLiteral("%1Partition N°%2 inconnu")
            .arg(QString(indentation, QLatin1Char(' ')))
            .arg(numero);
    std::uint32_t classe = a.Classe;
    if (idents) {
        TNetXi* c = Base().TableXi(QStringLiteral("CLASSE"));
        std::uint32_t ident = 0;
        classe = c != nullptr && c->Handle() != nullptr && c->IdentDeNumero(a.Classe, ident) ? ident : 0;
    }
    return QStringLiteral("%1Partition : N°%2; Ident = %3; Nom = '%4'; Classe = %5; CouleurParties = %6; "
                          "CreeParRepartition = %7;")
        .arg(QString(indentation, QLatin1Char(' ')))
        .arg(numero)
        .arg(a.Ident)
        .arg(a.Nom.VersChaine())
        .arg(classe)
        .arg(NomCouleur(a.CouleurParties), LibelleGeneration(a.GenerationAutomatique));
}

// ---- Current base slot ----

bool PartitionExiste(std::uint32_t Numero) {
    TNetPartition* t = CourantePartition();
    return t != nullptr && t->PartitionExiste(Numero);
}

std::uint32_t IdentDePartition(std::uint32_t Numero) {
    TNetPartition* t = CourantePartition();
    return t != nullptr ? t->IdentDePartition(Numero) : 0;
}

std::uint32_t NumeroDePartitionParIdent(std::uint32_t Ident) {
    TNetPartition* t = CourantePartition();
    return t != nullptr ? t->NumeroDePartitionParIdent(Ident) : 0;
}

std::uint32_t ClasseDePartition(std::uint32_t Numero) {
    TNetPartition* t = CourantePartition();
    return t != nullptr ? t->ClasseDePartition(Numero) : 0;
}

std::uint8_t GenerationDePartition(std::uint32_t Numero) {
    TNetPartition* t = CourantePartition();
    return t != nullptr ? t->GenerationDePartition(Numero) : 0;
}

void NomDePartition(std::uint32_t Numero, QString& S) {
    TNetPartition* t = CourantePartition();
    S = t != nullptr ? t->NomDePartition(Numero) : QString();
}

// ---- Verifier ----

IResultat TVerificateurClasseDePartition::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetPartition&>(*Table());
    const std::uint32_t classe = t.Courant().Classe;
    TNetClasse* classes = t.Classes();
    const bool correct =
        classes != nullptr && classes->ClasseExiste(classe) && classe != classes->NumeroDeClasseParDefaut();
    if (correct) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroClasse incorrect pour le Partition ") +
                                     t.DumpPartition(NumeroCourant()));
}

IResultat TVerificateurClasseDePartition::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetPartition&>(*Table());
    const std::uint32_t numero = NumeroCourant();
    const QString trace = t.DumpPartition(numero);
    IResultat r;
    try {
        r = t.SupprimerArticle(numero);
    } catch (const std::exception&) {
        r = std::make_shared<TErreur>(QStringLiteral("Suppression impossible"));
    }
    options.Arret = true;
    return std::make_shared<TErreur>((EstEchec(r)
                                          ? QStringLiteral("Suppression impossible pour la Partition ")
                                          : QStringLiteral("Suppression de la partition ")) +
                                     trace);
}

IResultat MettreAJourCouleurDesPartitionsDeClasse(TNetPartition& table, std::uint32_t classe,
                                                  std::uint8_t mode) {
    TNetPartieDeClasse* parties = TablePartieDeClasse(table.Base());
    if (table.Handle() == nullptr || parties == nullptr) return {};
    IResultatParCode cumul;
    std::uint32_t couleur = CouleurPartitionPaire;
    for (std::uint32_t n : table.ListerPartitionsDeClasse(classe)) {
        if (parties->NombrePartiesDePartition(n) == 0) continue;
        if (mode != ModeVerifier) {
            TArticlePartition a = table.Article(n);
            a.CouleurParties = couleur;
            IResultat r;
            try {
                r = table.ModifierArticle(n, a);
            } catch (const std::exception&) {
                r = std::make_shared<TErreur>(QStringLiteral("Modification impossible"));
            }
            if (EstEchec(r)) {
                // A partition that failed does not switch the colour.
                auto e = std::make_shared<TResultatParCode>(ModulePartition, 8, std::int32_t(n));
                e->AjouterResultat(r);
                if (!cumul) cumul = std::make_shared<TResultatParCode>();
                cumul->AjouterResultat(e);
                continue;
            }
        }
        couleur = couleur == CouleurPartitionImpaire ? CouleurPartitionPaire : CouleurPartitionImpaire;
    }
    return cumul;
}

void EnregistrerServicesPartition() {
    EnregistrerServicesTableReference(
        {QStringLiteral("PARTITION"), [](INetBaseTables&) -> std::uint32_t { return 0; },
         [](INetBaseTables& b, std::uint32_t n) {
             TNetPartition* t = TablePartition(b);
             return t != nullptr ? t->NomDePartition(n) : QString();
         },
         [](INetBaseTables& b, std::uint32_t n, int indentation, bool idents) {
             TNetPartition* t = TablePartition(b);
             return t != nullptr ? t->DumpPartition(n, idents, indentation) : QString();
         }});
    // A class with partitions is in use (bit 4 of the class usage).
    ServicesParcoursClasses().Utilisations[4] = [](INetBaseTables& base, std::uint32_t classe) {
        const TNetPartition* t = TablePartition(base);
        TArticlePartition cle{};
        cle.Classe = classe;
        return t != nullptr &&
               PlageNonVide(*t, 2, cle, [classe](const TArticlePartition& a) { return a.Classe == classe; });
    };
}
