#include "model/cours/WinLibelleCours.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/WinCours.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/ListeCodee.h"

#include <array>

#include <cstring>

THandlesTable<TNetLibelleCours> HandlesLibelleCours{};

TNetLibelleCours* LibelleCoursBaseCourante() {
    TNetLibelleCours* t = TableDeSlot(HandlesLibelleCours, NumeroBaseCourante());
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetLibelleCours* TableLibelleCours(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetLibelleCours*>(base.TableXi(QStringLiteral("LIBELLECOURS")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

std::shared_ptr<const TDescriptionTable> DescriptionLibelleCours() {
    static const auto description = [] {
        using R = TArticleLibelleCours;
        TDeclarationTable<R> t(QStringLiteral("LIBELLECOURS"), QStringLiteral("TNetLibelleCours"));
        t.Champ(QStringLiteral("Libelle"), &R::Libelle);
        t.Index(true, {t.Cle(&R::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte20))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetLibelleCoursAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 28)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Libelle, 4, 20);
        return t.Construire();
    }();
    return description;
}

TNetLibelleCours::TNetLibelleCours(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionLibelleCours()), inscription_(HandlesLibelleCours, this, slot) {}

TNetLibelleCours::~TNetLibelleCours() = default;

std::unique_ptr<TNetLibelleCours> TNetLibelleCours::CreerTableLibelleCours(INetBaseTables& base,
                                                                           const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetLibelleCours>(base, slot), version);
}

void TNetLibelleCours::InitialiserArticleLibelleCours(TArticleLibelleCours& Article) {
    std::memset(static_cast<void*>(&Article), 0, sizeof Article);
}

void TNetLibelleCours::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerLibellesCoursParDefaut(*this, ModeFaire).Executer();
}

QStringList TNetLibelleCours::LibellesParDefaut() {
    QStringList libelles;
    for (const char* cle : {"WinLibelleCoursGeneral", "WinLibelleCoursTDiriges", "WinLibelleCoursTPratiques"})
        if (const QString texte = Traduire(QString::fromLatin1(cle)).left(20); !texte.isEmpty()) libelles.append(texte);
    return libelles;
}

bool TNetLibelleCours::EstParDefaut(const TArticleLibelleCours& Article) {
    return LibellesParDefaut().contains(Article.Libelle.VersChaine(), Qt::CaseSensitive);
}

bool TNetLibelleCours::LibelleCoursCourantParDefaut() {
    return Handle() != nullptr && Handle()->XiNumeroCourant() != 0 && EstParDefaut(Courant());
}

bool TNetLibelleCours::LibelleCoursExiste(std::uint32_t Numero) const {
    return Handle() != nullptr && Numero != 0 && Handle()->XiExiste(Numero);
}

bool TNetLibelleCours::ChercherLibelleCoursParIdent(std::uint32_t Ident) {
    return LireParIdent(Ident);
}

bool TNetLibelleCours::ChercherLibelleCoursParLibelle(const QString& Libelle) {
    if (Handle() == nullptr) return false;
    Courant().Libelle = TypeChaineCourte20(Libelle.left(20));
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetLibelleCours::IdentDeLibelleCours(std::uint32_t Numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(Numero, ident) ? ident : 0;
}

std::uint32_t TNetLibelleCours::NumeroDeLibelleCours(std::uint32_t Ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && NumeroDIdent(Ident, numero) ? numero : 0;
}

QString TNetLibelleCours::TexteLibelleCours(std::uint32_t Numero) const {
    TArticleLibelleCours a;
    return LibelleCoursExiste(Numero) && LireArticle(Numero, a) ? a.Libelle.VersChaine() : QString();
}

std::uint32_t TNetLibelleCours::PositionLibelleCours(const QString& Libelle) {
    if (Handle() == nullptr) return 0;
    TArticleLibelleCours cle{};
    cle.Libelle = TypeChaineCourte20(Libelle.left(20));
    const std::vector<std::uint32_t> numeros = Handle()->XiListerNumeros(2);
    for (std::size_t i = 0; i < numeros.size(); ++i) {
        TArticleLibelleCours a{};
        if (LireArticle(numeros[i], a) &&
            ComparerChainesCourtes(&a.Libelle, &cle.Libelle, sizeof(TypeChaineCourte20)) >= 0)
            return std::uint32_t(i + 1);
    }
    return std::uint32_t(numeros.size());
}

std::uint8_t TNetLibelleCours::EtatLibelleCoursCourant(std::uint8_t Quoi) {
    std::uint8_t etat = 0;
    if (Handle() != nullptr) {
        if ((Quoi & 1) && LibelleCoursCourantParDefaut()) etat |= 1;
        const std::uint32_t numero = Handle()->XiNumeroCourant();
        const TNetCours* cours = TableCours(Base());
        if ((Quoi & 2) && numero != 0 && cours != nullptr && cours->Handle() != nullptr) {
            TParcoursXi p;
            cours->Handle()->XiParcoursDebut(p, 1);
            for (const void* adresse = nullptr; cours->Handle()->XiParcoursSuivantAdresse(p, adresse);)
                if (static_cast<const TArticleCours*>(adresse)->LibelleCours == numero) {
                    etat |= 2;
                    break;
                }
        }
    }
    dernierEtat_ = etat;
    return etat;
}

std::vector<std::pair<QString, std::uint32_t>> TNetLibelleCours::ListerLibellesCours() const {
    std::vector<std::pair<QString, std::uint32_t>> liste;
    if (Handle() == nullptr) return liste;
    for (const std::uint32_t n : Handle()->XiListerNumeros(2))
        liste.emplace_back(TexteLibelleCours(n), n);
    return liste;
}

QString TNetLibelleCours::TracerLibelleCours(std::uint8_t Champs, const QString& Suffixe, int Largeur) {
    QString texte = QStringLiteral("LibelleCours").rightJustified(Largeur, QLatin1Char(' '));
    const TArticleLibelleCours a = Handle() != nullptr ? Courant() : TArticleLibelleCours{};
    if (Champs != 0) {
        texte += QStringLiteral(" :");
        if (Champs & 1) texte += QStringLiteral(" N°%1;").arg(Handle() != nullptr ? Handle()->XiNumeroCourant() : 0);
        if (Champs & 2) texte += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (Champs & 4) texte += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
    }
    if (!Suffixe.isEmpty()) texte += QLatin1Char(' ') + Suffixe;
    return texte;
}

QString TNetLibelleCours::TracerLibelleCoursDe(std::uint32_t Numero, std::uint8_t Champs, const QString& Suffixe,
                                               int Largeur) {
    if (Handle() == nullptr) return QString();
    return DumpArticleDeNumero(*Handle(), Numero, QStringLiteral("LibelleCours"), Suffixe, Largeur,
                               [&] { return TracerLibelleCours(Champs, Suffixe, Largeur); });
}

// ---- Orders ----

namespace {

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresLibelleCours(bool forcer) {
    static const auto regles = [] {
        std::array<std::shared_ptr<const TReglesOrdresTable>, 2> r;
        for (const bool f : {false, true}) {
            using R = TArticleLibelleCours;
            TDeclarationReglesOrdres<R> d(ModuleLibelleCours);
            d.VerifierSuppression([f](TNetTableEntite<R>& t, std::uint32_t numero) {
                if (!f && TNetLibelleCours::EstParDefaut(t.Courant()))
                    DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
            });
            d.VerifierModification([](TNetTableEntite<R>&, std::uint32_t numero, const R& avant, const R&, int) {
                if (TNetLibelleCours::EstParDefaut(avant))
                    DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
            });
            // A course left without its name has none (0).
            d.Remplacement([](TNetTableEntite<R>&) { return 0u; });
            r[f ? 1 : 0] = d.Construire();
        }
        return r;
    }();
    return regles[forcer ? 1 : 0];
}

} // namespace

TOrdresTable<TArticleLibelleCours> TNetLibelleCours::Ordres(bool Forcer) {
    return TOrdresTable<TArticleLibelleCours>(*this, ReglesOrdresLibelleCours(Forcer));
}

std::unique_ptr<TOrdreCreerArticleSurModele> TNetLibelleCours::OrdreCreerLibelleCours(const QString& Libelle,
                                                                                      std::uint8_t Mode) {
    TArticleLibelleCours a;
    InitialiserArticleLibelleCours(a);
    a.Libelle = TypeChaineCourte20(Libelle.left(20));
    return Ordres().CreerSurModele(a, Mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> TNetLibelleCours::OrdreModifierLibelleLibelleCours(const QString& Libelle,
                                                                                          std::uint8_t Mode) {
    return Ordres().Modifier(&TArticleLibelleCours::Libelle, TypeChaineCourte20(Libelle.left(20)), Mode);
}

bool TNetLibelleCours::CreerLibelleCoursSurModele(const TArticleLibelleCours& Article, IResultatParCode& Resultat) {
    auto ordre = Ordres().CreerSurModele(Article, ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat) && Handle()->XiLire(ordre->GetArticleCree());
}

bool TNetLibelleCours::CreerLibelleCours(const QString& Libelle, IResultatParCode& Resultat) {
    auto ordre = OrdreCreerLibelleCours(Libelle, ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat) && Handle()->XiLire(ordre->GetArticleCree());
}

bool TNetLibelleCours::SupprimerLibelleCoursCourant(bool ForcerSiParDefaut, IResultatParCode& Resultat) {
    return ExecuterOrdreReference(*Ordres(ForcerSiParDefaut).Supprimer(ModeFaire), Resultat);
}

bool TNetLibelleCours::ModifierLibelleLibelleCoursCourant(const QString& Libelle, IResultatParCode& Resultat) {
    return ExecuterOrdreReference(*OrdreModifierLibelleLibelleCours(Libelle, ModeFaire), Resultat);
}

TOrdreCreerLibellesCoursParDefaut::TOrdreCreerLibellesCoursParDefaut(TNetLibelleCours& Table, std::uint8_t Mode)
    : TOrdreDBReseauModal(&Table, Mode), table_(Table) {}

IResultat TOrdreCreerLibellesCoursParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    IResultatParCode cumul;
    for (const QString& libelle : TNetLibelleCours::LibellesParDefaut()) {
        if (table_.ChercherLibelleCoursParLibelle(libelle)) continue;
        const IResultat r = table_.OrdreCreerLibelleCours(libelle, GetMode())->Executer();
        if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleLibelleCours, 7, -1);
    }
    return cumul;
}

// ---- Registrations ----

void EnregistrerLibellesCours() {
    EnregistrerCreationTable(QStringLiteral("LIBELLECOURS"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetLibelleCours::CreerTableLibelleCours(t, v, slot));
    });
    EnregistrerServicesTableReference({QStringLiteral("LIBELLECOURS"),
                                       [](INetBaseTables&) -> std::uint32_t { return 0; },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           const TNetLibelleCours* t = TableLibelleCours(b);
                                           return t != nullptr ? t->TexteLibelleCours(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int largeur, bool) {
                                           TNetLibelleCours* t = TableLibelleCours(b);
                                           return t != nullptr ? t->TracerLibelleCoursDe(n, 7, {}, largeur) : QString();
                                       }});
    // The courses that carry a deleted name lose it on the whole year, through the timetable object.
    EnregistrerRegleDependants(QStringLiteral("LIBELLECOURS"),
                               RegleChampCoursParEmploiDuTemps(&TArticleCours::LibelleCours,
                                                               QStringLiteral("LibelleCours"), ModuleLibelleCours, 0,
                                                               true));
    DefinirReglesFusion(QStringLiteral("LIBELLECOURS"), TDeclarationReglesFusion().IndexIdentite(2).Construire());
}
