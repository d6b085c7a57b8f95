#include "model/ressources/WinRelationAssouplissementMatiereRessource.h"

#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/NetBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/ecole/ParcoursClasses.h"

#include <QtCore/QtEndian>
#include <cstring>

using TArticleRAMR = TArticleRelationAssouplissement;

THandlesTable<TNetRelationAssouplissementMatiereRessource> HandlesRelationAssouplissement{};

TNetRelationAssouplissementMatiereRessource* TableRelationAssouplissement(INetBaseTables& base) {
    return dynamic_cast<TNetRelationAssouplissementMatiereRessource*>(
        base.TableXi(QStringLiteral("RELATIONASSOUPLISSEMENTMATIERERESSOURCE")));
}

TNetRelationAssouplissementMatiereRessource* RelationsAssouplissementBaseCourante() {
    TNetBase* base = NetBaseCourante();
    return base != nullptr ? TableRelationAssouplissement(*base) : nullptr;
}

namespace {

const QString& MessageRessourceInexistante() {
    static const QString message = QStringLiteral("Ressource inexistante");
    return message;
}

TNetXi* TableRessource(INetBaseTables& base, std::uint8_t genre) {
    if (genre > std::uint8_t(TypeGenreRessource::Salle)) return nullptr;
    return base.TableXi(NomTableDeGenreRessource(TypeGenreRessource(genre)));
}

void LireRessourceAssouplissement(TNetXi& table, std::uint32_t ident, TArticleRAMR& a, IResultat& resultat) {
    a.Ressource = 0;
    TNetXi* ressources = TableRessource(table.Base(), a.GenreRessource);
    std::uint32_t numero = 0;
    if (ressources == nullptr) {
        table.ErreurDeserialisation(resultat, MessageRessourceInexistante());
        return;
    }
    if (ident != 0 && ressources->NumeroDIdent(ident, numero)) a.Ressource = numero;
}

void LectureCourante(TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int, IResultat& resultat) {
    LireRessourceAssouplissement(table, qFromLittleEndian<std::uint32_t>(fichier + 6), *reinterpret_cast<TArticleRAMR*>(memoire), resultat);
}

// Before 14.0.99 the kind 48 was the one now numbered 47.
void LectureAvant1500(TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int, IResultat& resultat) {
    TArticleRAMR& a = *reinterpret_cast<TArticleRAMR*>(memoire);
    if (a.Diagnostic == 48) a.Diagnostic = 47;
    LireRessourceAssouplissement(table, qFromLittleEndian<std::uint32_t>(fichier + 8), a, resultat);
}

void EcritureCourante(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                      IResultat& resultat) {
    const TArticleRAMR& a = *reinterpret_cast<const TArticleRAMR*>(memoire);
    std::uint32_t ident = 0;
    TNetXi* ressources = TableRessource(table.Base(), a.GenreRessource);
    if (ressources == nullptr)
        table.ErreurSerialisation(resultat, MessageRessourceInexistante());
    else if (a.Ressource == 0 || !ressources->IdentDeNumero(a.Ressource, ident))
        ident = 0;
    qToLittleEndian(ident, fichier + 6);
}

bool RessourceExiste(INetBaseTables& base, std::uint8_t genre, std::uint32_t ressource) {
    return genre <= std::uint8_t(TypeGenreRessource::Salle) &&
           ArticleVivant(base, NomTableDeGenreRessource(TypeGenreRessource(genre)), ressource);
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationAssouplissement() {
    static const auto description = [] {
        TDeclarationTable<TArticleRAMR> t(QStringLiteral("RELATIONASSOUPLISSEMENTMATIERERESSOURCE"),
                               QStringLiteral("TNetRelationAssouplissementMatiereRessource"));
        t.Champ(QStringLiteral("Diagnostic"), &TArticleRAMR::Diagnostic)
            .Champ(QStringLiteral("GenreRessource"), &TArticleRAMR::GenreRessource)
            .Champ(QStringLiteral("Ressource"), &TArticleRAMR::Ressource)
            .Reference(QStringLiteral("Matiere"), &TArticleRAMR::Matiere, QStringLiteral("MATIERE"));
        t.Verificateur<TVerificateurRessourceDeRelationAssouplissementMatiereRessource>();
        t.Verificateur<TVerificateurMatiereDeRelationAssouplissementMatiereRessource>();
        t.Index(true, {t.Cle(&TArticleRAMR::Diagnostic, ComparerByte), t.Cle(&TArticleRAMR::GenreRessource, ComparerByte),
                       t.Cle(&TArticleRAMR::Ressource), t.Cle(&TArticleRAMR::Matiere)});
        t.FormatCourant(TailleArticleFichierRelationAssouplissement)
            .Champ(&TArticleRAMR::Ident, 0)
            .Champ(&TArticleRAMR::Diagnostic, 4)
            .Champ(&TArticleRAMR::GenreRessource, 5)
            .Champ(&TArticleRAMR::Matiere, 10)
            .RegleLecture(LectureCourante)
            .RegleEcriture(EcritureCourante);
        t.FormatAncien(QStringLiteral("TNetRelationAssouplissementMatiereRessourceAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), TailleArticleFichierRelationAssouplissementAvant1500)
            .Champ(&TArticleRAMR::Ident, 0)
            .Champ(&TArticleRAMR::Diagnostic, 4)
            .Champ(&TArticleRAMR::GenreRessource, 5)
            .Champ(&TArticleRAMR::Matiere, 12)
            .RegleLecture(LectureAvant1500);
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationAssouplissement() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleRAMR> d(ModuleRelationAssouplissement);
        d.InitialiserArticle([](TNetTableEntite<TArticleRAMR>& t, TArticleRAMR& a) {
            static_cast<TNetRelationAssouplissementMatiereRessource&>(t).InitialiserRelationAssouplissementParDefaut(a);
        });
        d.VerifierCreation([](TNetTableEntite<TArticleRAMR>& t, const TArticleRAMR& a) {
            if (!RessourceExiste(t.Base(), a.GenreRessource, a.Ressource))
                DeclencherErreurParCode(CodeRessourceRelationAssouplissementInexistante, std::int32_t(a.Ressource));
            TNetMatiere* matieres = TableMatiere(t.Base());
            if (matieres == nullptr || !matieres->MatiereExiste(a.Matiere))
                DeclencherErreurParCode(CodeMatiereRelationAssouplissementInexistante, std::int32_t(a.Matiere));
            auto& table = static_cast<TNetRelationAssouplissementMatiereRessource&>(t);
            if (const std::uint32_t n = table.Chercher(a.Diagnostic, a.GenreRessource, a.Ressource, a.Matiere); n != 0)
                DeclencherErreurParCode(CodeRelationAssouplissementExiste, std::int32_t(n));
        });
        // The ordinary deletion never takes the default record.
        d.VerifierSuppression([](TNetTableEntite<TArticleRAMR>& t, std::uint32_t n) {
            auto& table = static_cast<TNetRelationAssouplissementMatiereRessource&>(t);
            TArticleRAMR a{};
            if (table.LireArticle(n, a) && table.EstRelationAssouplissementParDefaut(a))
                DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(n));
        });
        return d.Construire();
    }();
    return regles;
}

TNetRelationAssouplissementMatiereRessource::TNetRelationAssouplissementMatiereRessource(INetBaseTables& base,
                                                                                         int slot)
    : TNetTableEntite(base, DescriptionRelationAssouplissement()),
      inscription_(HandlesRelationAssouplissement, this, slot) {}

TNetRelationAssouplissementMatiereRessource::~TNetRelationAssouplissementMatiereRessource() = default;

std::unique_ptr<TNetRelationAssouplissementMatiereRessource>
TNetRelationAssouplissementMatiereRessource::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationAssouplissementMatiereRessource>(base, slot), version);
}

void TNetRelationAssouplissementMatiereRessource::InitialiserRelationAssouplissementParDefaut(TArticleRAMR& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.GenreRessource = std::uint8_t(TypeGenreRessource::Classe);
    if (auto* classes = dynamic_cast<TNetClasse*>(Base().TableXi(QStringLiteral("CLASSE"))))
        a.Ressource = classes->NumeroDeClasseParDefaut();
    if (TNetMatiere* matieres = TableMatiere(Base())) a.Matiere = matieres->NumeroMatiereVide();
}

bool TNetRelationAssouplissementMatiereRessource::EstRelationAssouplissementParDefaut(const TArticleRAMR& a) {
    TArticleRAMR d{};
    InitialiserRelationAssouplissementParDefaut(d);
    return a.Diagnostic == 0 && a.GenreRessource == d.GenreRessource && a.Ressource == d.Ressource &&
           a.Matiere == d.Matiere;
}

void TNetRelationAssouplissementMatiereRessource::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TArticleRAMR a{};
    InitialiserRelationAssouplissementParDefaut(a);
    if (a.Ressource == 0 || a.Matiere == 0 || Chercher(a.Diagnostic, a.GenreRessource, a.Ressource, a.Matiere) != 0)
        return;
    std::uint32_t n = 0;
    CreerArticle(a, n);
}

std::uint32_t TNetRelationAssouplissementMatiereRessource::Chercher(std::uint8_t Diagnostic, std::uint8_t Genre,
                                                                    std::uint32_t Ressource, std::uint32_t Matiere) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().Diagnostic = Diagnostic;
    Courant().GenreRessource = Genre;
    Courant().Ressource = Ressource;
    Courant().Matiere = Matiere;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

namespace {
template <class F> std::vector<std::uint32_t> Filtrer(const TNetRelationAssouplissementMatiereRessource& t, F f) {
    std::vector<std::uint32_t> r;
    for (const std::uint32_t n : t.TousLesNumeros()) {
        TArticleRAMR a{};
        if (t.LireArticle(n, a) && f(a)) r.push_back(n);
    }
    return r;
}
} // namespace

bool TNetRelationAssouplissementMatiereRessource::ExisteRelationsAssouplissementPourDiagnostic(std::uint8_t D) const {
    return !Filtrer(*this, [D](const TArticleRAMR& a) { return a.Diagnostic == D; }).empty();
}

std::vector<std::uint32_t>
TNetRelationAssouplissementMatiereRessource::ListerRelationsAssouplissementRessource(std::uint8_t Genre,
                                                                                     std::uint32_t Ressource) const {
    return Filtrer(*this, [&](const TArticleRAMR& a) { return a.GenreRessource == Genre && a.Ressource == Ressource; });
}

std::vector<std::uint32_t>
TNetRelationAssouplissementMatiereRessource::ListerRelationsAssouplissementMatiere(std::uint32_t Matiere) const {
    return Filtrer(*this, [&](const TArticleRAMR& a) { return a.Matiere == Matiere; });
}

bool ExisteRelationAssouplissement(std::uint8_t Diagnostic, std::uint8_t Genre, std::uint32_t Ressource,
                                   std::uint32_t Matiere) {
    TNetRelationAssouplissementMatiereRessource* t = RelationsAssouplissementBaseCourante();
    return t != nullptr && t->Chercher(Diagnostic, Genre, Ressource, Matiere) != 0;
}

bool AffecterRelationAssouplissement(std::uint8_t Diagnostic, std::uint8_t Genre, std::uint32_t Ressource,
                                     std::uint32_t Matiere, IResultat& Resultat, bool Actif) {
    TNetRelationAssouplissementMatiereRessource* t = RelationsAssouplissementBaseCourante();
    if (t == nullptr) return false;
    const std::uint32_t n = t->Chercher(Diagnostic, Genre, Ressource, Matiere);
    if ((n != 0) == Actif) return true;
    const TOrdresTable<TArticleRAMR> ordres(*t, ReglesOrdresRelationAssouplissement());
    if (Actif) {
        TArticleRAMR a{};
        t->InitialiserRelationAssouplissementParDefaut(a);
        a.Diagnostic = Diagnostic;
        a.GenreRessource = Genre;
        a.Ressource = Ressource;
        a.Matiere = Matiere;
        Resultat = ordres.CreerSurModele(a, ModeFaire)->Executer();
    } else {
        XiGardeCourant garde(*t->Handle());
        t->Handle()->XiLire(n);
        Resultat = ordres.Supprimer(ModeFaire)->Executer();
    }
    return !EstEchec(Resultat);
}

// ---- Merging another base ----

namespace {

// A record of another base comes over when both its resource and its subject were merged: matched with
// the record it names here, or created.
IResultat FusionnerArticleRelationAssouplissement(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    TArticleRAMR a;
    std::memcpy(static_cast<void*>(&a), article, sizeof a);
    TNetXi* ressources = TableRessource(destination.Base(), a.GenreRessource);
    TNetXi* matieres = destination.Base().TableXi(QStringLiteral("MATIERE"));
    if (ressources == nullptr || matieres == nullptr || a.Ressource == 0 || !TraduireNumero(a.Ressource, ressources) ||
        a.Matiere == 0 || !TraduireNumero(a.Matiere, matieres))
        return {};
    auto& table = static_cast<TNetRelationAssouplissementMatiereRessource&>(destination);
    std::uint32_t existant = table.Chercher(a.Diagnostic, a.GenreRessource, a.Ressource, a.Matiere);
    if (existant == 0) {
        auto ordre = TOrdresTable<TArticleRAMR>(table, ReglesOrdresRelationAssouplissement()).CreerSurModele(a, ModeFaire);
        if (EstEchec(ordre->Executer())) return {};
        existant = ordre->GetArticleCree();
    }
    if (TNetXi* source = P.TableSource(); source != nullptr && source->Handle() != nullptr && existant != 0)
        AjouterTraduction(&destination, source->Handle()->XiNumeroCourant(), existant);
    return {};
}

} // namespace

// ---- Trace and verifiers ----

QString TracerRelationAssouplissement(TNetRelationAssouplissementMatiereRessource& Table, std::uint32_t Numero,
                                      const std::vector<int>& Champs, const QString& Suffixe) {
    QString texte = QStringLiteral("RelationAssouplissementMatiereRessource");
    TArticleRAMR a{};
    Table.LireArticle(Numero, a);
    if (!Champs.empty()) {
        texte += QStringLiteral(" :");
        for (const int c : Champs) {
            texte += QLatin1Char(' ');
            switch (c) {
            case 0: texte += QStringLiteral("N°%1;").arg(Numero); break;
            case 1: texte += QStringLiteral("Ident = %1;").arg(a.Ident); break;
            case 2: texte += QString::number(a.Diagnostic); break;
            case 3:
                texte += QStringLiteral("%1 = %2;")
                             .arg(a.GenreRessource <= std::uint8_t(TypeGenreRessource::Salle)
                                      ? LibelleDeGenreRessource(TypeGenreRessource(a.GenreRessource))
                                      : QString())
                             .arg(a.Ressource);
                break;
            case 4: texte += QStringLiteral("Matiere = %1;").arg(a.Matiere); break;
            default: break;
            }
        }
    }
    if (!Suffixe.isEmpty()) texte += QLatin1Char(' ') + Suffixe;
    return texte;
}

namespace {
QString TraceVerification(TNetRelationAssouplissementMatiereRessource& t) {
    return TracerRelationAssouplissement(t, t.Handle()->XiNumeroCourant(), {0});
}
} // namespace

QString TVerificateurRessourceDeRelationAssouplissementMatiereRessource::Echec(TNetRelationAssouplissementMatiereRessource& t) {
    const TArticleRAMR a = t.Courant();
    bool correct = RessourceExiste(t.Base(), a.GenreRessource, a.Ressource);
    if (correct && !t.EstRelationAssouplissementParDefaut(a) && a.GenreRessource <= std::uint8_t(TypeGenreRessource::Salle)) {
        TNetXi* ressources = TableRessource(t.Base(), a.GenreRessource);
        auto* classes = dynamic_cast<TNetClasse*>(ressources);
        // The default record of its table names no real resource.
        if (classes != nullptr && a.Ressource == classes->NumeroDeClasseParDefaut()) correct = false;
    }
    return correct ? QString() : QStringLiteral("NumeroRessource incorrect pour la RelationAssouplissementMatiereRessource ");
}

QString TVerificateurMatiereDeRelationAssouplissementMatiereRessource::Echec(TNetRelationAssouplissementMatiereRessource& t) {
    const TArticleRAMR a = t.Courant();
    TNetMatiere* matieres = TableMatiere(t.Base());
    bool correct = matieres != nullptr && matieres->MatiereExiste(a.Matiere);
    if (correct && !t.EstRelationAssouplissementParDefaut(a) && a.Matiere == matieres->NumeroMatiereVide()) correct = false;
    return correct ? QString() : QStringLiteral("NumeroMatiere incorrect pour la RelationAssouplissementMatiereRessource ");
}

IResultat TVerificateurRessourceDeRelationAssouplissementMatiereRessource::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationAssouplissementMatiereRessource&>(*Table());
    const QString message = Echec(t);
    if (message.isEmpty()) return {};
    return std::make_shared<TErreur>(message + TraceVerification(t));
}

IResultat TVerificateurRessourceDeRelationAssouplissementMatiereRessource::CorrigerArticle(
    TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetRelationAssouplissementMatiereRessource&>(*Table());
    options.Continuer = false;
    ++options.NombreCorrections;
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString trace = TraceVerification(t);
    bool echec = false;
    try {
        t.Handle()->XiLire(numero);
        echec = EstEchec(TOrdresTable<TArticleRAMR>(t, ReglesOrdresRelationAssouplissement()).Supprimer(ModeFaire)->Executer());
    } catch (const std::exception&) {
        echec = true;
    }
    return std::make_shared<TErreur>(
        (echec ? QStringLiteral("Suppression impossible pour la RelationAssouplissementMatiereRessource")
               : QStringLiteral("Suppression de la RelationAssouplissementMatiereRessource")) +
        trace);
}

void EnregistrerRelationAssouplissement() {
    HandlesRelationAssouplissement.fill(nullptr);
    const QString nom = QStringLiteral("RELATIONASSOUPLISSEMENTMATIERERESSOURCE");
    EnregistrerCreationTable(nom, [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetRelationAssouplissementMatiereRessource::CreerTable(t, v, slot));
    });
    EnregistrerLecteurReferences(nom, [](INetBaseTables&, const void* article) {
        const auto& a = *static_cast<const TArticleRAMR*>(article);
        if (a.GenreRessource > std::uint8_t(TypeGenreRessource::Salle)) return std::vector<TReferenceLue>{};
        return std::vector<TReferenceLue>{
            {QStringLiteral("Ressource"), NomTableDeGenreRessource(TypeGenreRessource(a.GenreRessource)), a.Ressource}};
    });
    DefinirReglesFusion(nom, TDeclarationReglesFusion().FusionnerArticle(FusionnerArticleRelationAssouplissement).Construire());
    const auto regles = [](TNetTableEntite<TArticleRAMR>&) { return ReglesOrdresRelationAssouplissement(); };
    // A deleted class or subject takes its records along.
    EnregistrerRegleDependants(
        QStringLiteral("CLASSE"),
        RegleDependants(
            nom + QStringLiteral(".Ressource"), EActionDependants::Supprimer, 0,
            [](const TSuppressionReferencee& s) {
                TNetRelationAssouplissementMatiereRessource* t = TableRelationAssouplissement(s.Base);
                return t != nullptr ? t->ListerRelationsAssouplissementRessource(
                                          std::uint8_t(TypeGenreRessource::Classe), s.Numero)
                                    : std::vector<std::uint32_t>{};
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                TNetRelationAssouplissementMatiereRessource* t = TableRelationAssouplissement(s.Base);
                if (t == nullptr) return {};
                return TOrdresTable<TArticleRAMR>(*t, ReglesOrdresRelationAssouplissement()).SupprimerTableau(&numeros, s.Mode)->Executer();
            }));
    EnregistrerRegleDependants(QStringLiteral("MATIERE"),
                               RegleChampReference<TArticleRAMR>(nom, &TArticleRAMR::Matiere, regles, EActionDependants::Supprimer));
    // A class named in relaxations is in use (bit 6 of the class usage). The index leads with the rule
    // relaxed: the class's range is looked up under each rule present, skipping from one to the next.
    ServicesParcoursClasses().Utilisations[6] = [](INetBaseTables& base, std::uint32_t classe) {
        const TNetRelationAssouplissementMatiereRessource* t = TableRelationAssouplissement(base);
        if (t == nullptr || t->Handle() == nullptr) return false;
        constexpr auto genre = std::uint8_t(TypeGenreRessource::Classe);
        for (unsigned diagnostic = 0; diagnostic <= 0xFF;) {
            TArticleRAMR cle{};
            cle.Diagnostic = std::uint8_t(diagnostic);
            cle.GenreRessource = genre;
            cle.Ressource = classe;
            TParcoursXi parcours;
            t->Handle()->XiParcoursDebutCle(parcours, 2, &cle);
            const void* adresse = nullptr;
            if (!t->Handle()->XiParcoursSuivantAdresse(parcours, adresse)) return false;
            const auto& a = *static_cast<const TArticleRAMR*>(adresse);
            if (a.GenreRessource == genre && a.Ressource == classe) return true;
            // Past the class under this rule: on to the next rule present.
            diagnostic = a.Diagnostic > diagnostic ? a.Diagnostic : diagnostic + 1;
        }
        return false;
    };
}
