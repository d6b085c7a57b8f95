#include "model/cours/AnnulationsCours.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

THandlesTable<TNetAnnulationCours> HandlesAnnulationCours{};

TNetAnnulationCours* AnnulationCoursBaseCourante() {
    TNetAnnulationCours* t = TableDeSlot(HandlesAnnulationCours, NumeroBaseCourante());
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetAnnulationCours* TableAnnulationCours(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetAnnulationCours*>(base.TableXi(QStringLiteral("ANNULATIONCOURS")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

QString WinAnnulationCours_RS_CoursInvalide() {
    return QStringLiteral("Cours annulé invalide");
}

QString WinAnnulationCours_RS_AbsenceInvalide() {
    return QStringLiteral("Absence invalide cause d'annulation");
}

TServicesAbsencesAnnulation& ServicesAbsencesAnnulation() {
    static TServicesAbsencesAnnulation services;
    return services;
}

bool AbsencesConnues(INetBaseTables& Base) {
    return Base.TableXi(QStringLiteral("ABSENCE")) != nullptr;
}

bool AbsenceExiste(INetBaseTables& Base, std::uint32_t Absence) {
    return Absence != 0 && ArticleVivant(Base, QStringLiteral("ABSENCE"), Absence);
}

namespace {

std::uint64_t MotAnnulation(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

TDomaine SemainesDAbsenceAnnulation(INetBaseTables& base, std::uint32_t absence) {
    if (const auto& semaines = ServicesAbsencesAnnulation().SemainesAbsence) return semaines(base, absence);
    return MasqueDomaine;
}

bool RessourceDAbsenceAnnulation(INetBaseTables& base, std::uint32_t absence, TypeGenreRessource& genre,
                                 std::uint32_t& ressource) {
    const auto& r = ServicesAbsencesAnnulation().RessourceAbsence;
    return r && r(base, absence, genre, ressource);
}

// The class of a class part, 0 when none.
std::uint32_t ClasseDePartieAnnulation(INetBaseTables& base, std::uint32_t partie) {
    const TNetPartieDeClasse* parties = TablePartieDeClasse(base);
    TArticlePartieDeClasse p{};
    if (parties == nullptr || parties->Handle() == nullptr || !parties->LireArticle(partie, p)) return 0;
    return p.Classe;
}

// The absence's resource is (Genre, Ressource), or a class whose part is the resource.
bool AbsenceDeRessourceAnnulation(INetBaseTables& base, std::uint32_t absence, TypeGenreRessource genre,
                                  std::uint32_t ressource) {
    TypeGenreRessource g{};
    std::uint32_t r = 0;
    if (!RessourceDAbsenceAnnulation(base, absence, g, r)) return false;
    if (g == genre && r == ressource) return true;
    return g == TypeGenreRessource::Classe && genre == TypeGenreRessource::PartieDivision &&
           ClasseDePartieAnnulation(base, ressource) == r;
}

// ---- Checkers ----

TNetAnnulationCours& AnnulationsDuVerificateur(const TVerificationArticle& v) {
    return static_cast<TNetAnnulationCours&>(*v.Table());
}

// N°, Cours, CauseAnnulation and DomaineAnnulation with record numbers.
constexpr std::uint8_t ChampsDumpAnnulation = 1 | 4 | 8 | 16;

QString DumpAnnulationVerifiee(const TVerificationArticle& v, std::uint8_t champs) {
    TNetAnnulationCours& t = AnnulationsDuVerificateur(v);
    return t.TexteAnnulationCours(t.Handle()->XiNumeroCourant(), champs, QString(), 0, false);
}

IResultat ErreurAnnulationVerifiee(const TVerificationArticle& v, const QString& texte) {
    return std::make_shared<TErreur>(texte + QStringLiteral(" incorrect pour l'AnnulationCours ") +
                                     DumpAnnulationVerifiee(v, ChampsDumpAnnulation));
}

// The course exists; the cause is not temporary; an absence cause names an existing absence.
class TVerificateurReferencementCritiqueDAnnulation : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        TNetAnnulationCours& t = AnnulationsDuVerificateur(*this);
        const TArticleAnnulationCours a = t.Courant();
        const TNetCours* cours = TableCours(t.Base());
        if (cours == nullptr || !cours->CoursExiste(a.Cours))
            return ErreurAnnulationVerifiee(*this, QStringLiteral("NumeroCours"));
        if (a.CauseAnnulation == CauseAnnulationTemporaire)
            return std::make_shared<TErreur>(QStringLiteral("Annulation temporaire restée dans la base ") +
                                             DumpAnnulationVerifiee(*this, ChampsDumpAnnulation));
        if (a.CauseAnnulation > 0 && AbsencesConnues(t.Base()) && !AbsenceExiste(t.Base(), AbsenceDeCause(a.CauseAnnulation)))
            return ErreurAnnulationVerifiee(*this, QStringLiteral("Numero absence (dans CauseAnnulation)"));
        return {};
    }
};

// A course is cancelled as a whole: its children are never cancelled on their own.
bool CoursAnnulable(const TNetCours& cours, std::uint32_t numero) {
    TArticleCours c{};
    return cours.LireArticle(numero, c) && c.Parente != TypeParenteCours::CoursFils;
}

class TVerificateurCoursAnnulableDAnnulation : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        TNetAnnulationCours& t = AnnulationsDuVerificateur(*this);
        const TNetCours* cours = TableCours(t.Base());
        const std::uint32_t c = t.Courant().Cours;
        if (cours == nullptr || !cours->CoursExiste(c) || CoursAnnulable(*cours, c)) return {};
        return std::make_shared<TErreur>(QStringLiteral("Cours non annulable (père?) ") +
                                         DumpAnnulationVerifiee(*this, ChampsDumpAnnulation));
    }
};

// The weeks the cancellation may hold in base `base`.
TDomaine DomaineJustifieDansBase(INetBaseTables& base, const TArticleAnnulationCours& a) {
    std::uint64_t mot = MotAnnulation(a.DomaineAnnulation);
    const TNetCours* cours = TableCours(base);
    TArticleCours c{};
    if (cours == nullptr || !cours->LireArticle(a.Cours, c)) return DomaineDeMot(0);
    mot &= MotDomaine(c.DomaineCours);
    if (a.CauseAnnulation > 0 && AbsencesConnues(base))
        mot &= MotDomaine(SemainesDAbsenceAnnulation(base, AbsenceDeCause(a.CauseAnnulation)));
    return DomaineDeMot(mot);
}

// Not empty, and no week outside the course's placed weeks (and its absence's weeks): a cancellation
// that reaches beyond them is deleted, not cut.
class TVerificateurDomaineDAnnulation : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        TNetAnnulationCours& t = AnnulationsDuVerificateur(*this);
        const TArticleAnnulationCours a = t.Courant();
        const std::uint64_t mot = MotAnnulation(a.DomaineAnnulation);
        if (mot != 0 && mot == MotDomaine(DomaineJustifieDansBase(t.Base(), a))) return {};
        return ErreurAnnulationVerifiee(*this, QStringLiteral("DomaineAnnulation"));
    }
};

// The absent resource takes part in the course on the cancelled weeks (a class through one of its
// parts, a class part through its class).
bool CauseAbsenceValable(INetBaseTables& base, const TArticleAnnulationCours& a) {
    TypeGenreRessource genre{};
    std::uint32_t ressource = 0;
    if (!RessourceDAbsenceAnnulation(base, AbsenceDeCause(a.CauseAnnulation), genre, ressource)) return false;
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    if (relations == nullptr || relations->Handle() == nullptr) return false;
    const std::uint64_t semaines = MotAnnulation(a.DomaineAnnulation);
    bool trouve = false;
    relations->ParcourirRelationsDeCours(a.Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if ((MotDomaine(r.DomaineRelation) & semaines) == 0) return false;
        if (r.GenreRessource == genre && r.Composante == ressource)
            trouve = true;
        else if (genre == TypeGenreRessource::Classe && r.GenreRessource == TypeGenreRessource::PartieDivision)
            trouve = ClasseDePartieAnnulation(base, r.Composante) == ressource;
        else if (genre == TypeGenreRessource::PartieDivision && r.GenreRessource == TypeGenreRessource::Classe)
            trouve = ClasseDePartieAnnulation(base, ressource) == r.Composante;
        return trouve;
    });
    return trouve;
}

class TVerificateurCauseAnnulationTjsValable : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        TNetAnnulationCours& t = AnnulationsDuVerificateur(*this);
        const TArticleAnnulationCours a = t.Courant();
        if (a.CauseAnnulation <= 0 || !AbsencesConnues(t.Base()) || CauseAbsenceValable(t.Base(), a)) return {};
        return std::make_shared<TErreur>(QStringLiteral("NumeroAnnulation a probleme de validite ") +
                                         DumpAnnulationVerifiee(*this, 1));
    }
    // The cancellation loses all its weeks through the order, which deletes it.
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        TNetAnnulationCours& t = AnnulationsDuVerificateur(*this);
        const std::uint32_t numero = t.Handle()->XiNumeroCourant();
        const QString dump = DumpAnnulationVerifiee(*this, 1);
        options.Arret = true;
        const int slot = t.Base().NumeroSlot();
        IResultat r;
        if (slot < 0 || slot >= NombreMaxBases)
            r = Erreur(QStringLiteral("base sans emplacement"));
        else
            r = RetirerSemainesAnnulations(slot, {numero}, MasqueDomaine);
        return std::make_shared<TErreur>((EstEchec(r) ? QStringLiteral("Suppression impossible pour l'annulation")
                                                      : QStringLiteral("Suppression de l'annulation")) +
                                         dump);
    }
};

// ---- File conversions ----

// Cours is a declared reference (converted silently, so that the text told is this table's own); a
// cause above 0 is an absence's ident in the file.
void RegleLectureAnnulationCours(TNetXi& table, const unsigned char*, unsigned char* memoire, int,
                                 IResultat& resultat) {
    auto& a = *reinterpret_cast<TArticleAnnulationCours*>(memoire);
    INetBaseTables& base = table.Base();
    if (a.Cours == 0) table.ErreurDeserialisation(resultat, WinAnnulationCours_RS_CoursInvalide());
    if (a.CauseAnnulation > 0) {
        TNetXi* absences = base.TableXi(QStringLiteral("ABSENCE"));
        // Without the absences' table the ident is kept as it is, so that a save writes it back.
        if (absences == nullptr) return;
        std::uint32_t absence = 0;
        if (absences->NumeroDIdent(std::uint32_t(a.CauseAnnulation), absence) && absence != 0 &&
            absence <= std::uint32_t(CauseAbsenceIntrouvable)) {
            a.CauseAnnulation = std::int32_t(absence);
        } else {
            table.ErreurDeserialisation(resultat, WinAnnulationCours_RS_AbsenceInvalide());
            a.CauseAnnulation = CauseAbsenceIntrouvable;
        }
    }
}

void RegleEcritureAnnulationCours(TNetXi& table, const unsigned char* memoire, unsigned char* fichier,
                                  std::uint32_t, IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticleAnnulationCours*>(memoire);
    INetBaseTables& base = table.Base();
    std::uint32_t ident = 0;
    TNetXi* cours = base.TableXi(QStringLiteral("COURS"));
    if (cours == nullptr || !cours->IdentDeNumero(a.Cours, ident))
        table.ErreurSerialisation(resultat, WinAnnulationCours_RS_CoursInvalide());
    if (a.CauseAnnulation > 0) {
        TNetXi* absences = base.TableXi(QStringLiteral("ABSENCE"));
        if (absences == nullptr) return;
        std::uint32_t absence = 0;
        if (!absences->IdentDeNumero(std::uint32_t(a.CauseAnnulation), absence)) {
            table.ErreurSerialisation(resultat, WinAnnulationCours_RS_AbsenceInvalide());
            absence = 0;
        }
        qToLittleEndian(absence, fichier + 8);
    }
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionAnnulationCours() {
    static const auto description = [] {
        using R = TArticleAnnulationCours;
        TDeclarationTable<R> t(QStringLiteral("ANNULATIONCOURS"), QStringLiteral("TNetAnnulationCours"));
        // A cancellation without its course is repaired (deleted) as the base opens, so that it saves.
        t.Reference(QStringLiteral("Cours"), &R::Cours, QStringLiteral("COURS"), TOptionsReference{true, true, 0})
            .Champ(QStringLiteral("CauseAnnulation"), &R::CauseAnnulation)
            .Champ(QStringLiteral("DomaineAnnulation"), &R::DomaineAnnulation);
        const TCleIndex cause = t.Cle(&R::CauseAnnulation, ComparerInteger);
        t.Index(true, {t.Cle(&R::Cours, ComparerCardinal), cause}).Index(false, {cause});
        t.Verificateur<TVerificateurReferencementCritiqueDAnnulation>()
            .Verificateur<TVerificateurCoursAnnulableDAnnulation>()
            .Verificateur<TVerificateurDomaineDAnnulation>()
            .Verificateur<TVerificateurCauseAnnulationTjsValable>();
        t.FormatCourant(TailleArticleFichierAnnulationCours)
            .Champ(&R::Ident, 0)
            .Champ(&R::Cours, 4)
            .Champ(&R::CauseAnnulation, 8)
            .Champ(&R::DomaineAnnulation, 12)
            .RegleLecture(RegleLectureAnnulationCours)
            .RegleEcriture(RegleEcritureAnnulationCours);
        t.FormatAncien(QStringLiteral("TNetAnnulationCoursAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierAnnulationCours)
            .Champ(&R::Ident, 0)
            .Champ(&R::Cours, 4)
            .Champ(&R::CauseAnnulation, 8)
            .Semaines7(&R::DomaineAnnulation, 12)
            .RegleLecture(RegleLectureAnnulationCours);
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetAnnulationCours::TNetAnnulationCours(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionAnnulationCours()), inscription_(HandlesAnnulationCours, this, slot) {}

TNetAnnulationCours::~TNetAnnulationCours() = default;

std::unique_ptr<TNetAnnulationCours>
TNetAnnulationCours::CreerTableAnnulationCours(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetAnnulationCours>(base, slot), version);
}

std::uint32_t TNetAnnulationCours::NumeroAnnulation(std::uint32_t Cours, std::int32_t Cause) const {
    if (Handle() == nullptr || Cours == 0) return 0;
    TArticleAnnulationCours cle{};
    cle.Cours = Cours;
    cle.CauseAnnulation = Cause;
    return Handle()->XiNumeroCle(2, &cle);
}

std::vector<std::uint32_t> TNetAnnulationCours::AnnulationsDuCours(std::uint32_t Cours) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr || Cours == 0) return numeros;
    TArticleAnnulationCours cle{};
    cle.Cours = Cours;
    cle.CauseAnnulation = std::numeric_limits<std::int32_t>::min();
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 2, &cle);
    for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        if (static_cast<const TArticleAnnulationCours*>(adresse)->Cours != Cours) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

std::vector<std::uint32_t> TNetAnnulationCours::AnnulationsDeCause(std::int32_t Cause) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticleAnnulationCours cle{};
    cle.CauseAnnulation = Cause;
    numeros = Handle()->XiListerNumerosCle(3, &cle);
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

QString TNetAnnulationCours::TexteAnnulationCours(std::uint32_t Numero, std::uint8_t Champs,
                                                  const QString& Suffixe, int Indentation, bool AvecIdents,
                                                  int Detail) const {
    QString texte = QStringLiteral("AnnulationCours").rightJustified(Indentation, QLatin1Char(' '));
    TArticleAnnulationCours a{};
    if (Handle() != nullptr) LireArticle(Numero, a);
    const TNetCours* cours = TableCours(Base());
    if (Champs != 0) {
        texte += QStringLiteral(" :");
        if (Champs & 1) texte += QStringLiteral(" N°%1;").arg(Numero);
        if (Champs & 2) texte += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (Champs & 4)
            texte += QStringLiteral(" Cours = %1;")
                         .arg(AvecIdents && cours != nullptr ? cours->IdentDeCours(a.Cours) : a.Cours);
        if (Champs & 8) texte += QStringLiteral(" CauseAnnulation = '%1';").arg(TexteCauseAnnulation(a.CauseAnnulation));
        if (Champs & 16) texte += QStringLiteral(" DomaineAnnulation = '%1';").arg(TexteDomaineAnnulation(a));
    }
    if (!Suffixe.isEmpty()) texte += QLatin1Char(' ') + Suffixe;
    // The course's own dump under it (Detail) comes with the course texts: until then nothing follows.
    (void)Detail;
    return texte;
}

// ---- Guarded access, kind 4 ----

bool AnnulationCoursInvalide(INetBaseTables& Base, const TArticleAnnulationCours& Article) {
    const TNetCours* cours = TableCours(Base);
    if (cours == nullptr || !cours->CoursExiste(Article.Cours)) return true;
    return Article.CauseAnnulation > 0 && !AbsenceExiste(Base, AbsenceDeCause(Article.CauseAnnulation));
}

namespace {

struct TAnnulationsAcces {
    INetBaseTables* Base = nullptr;
    TNetAnnulationCours* Table = nullptr;
};

TAnnulationsAcces AnnulationsAcces(const TAccesEmploiDuTemps& Acces) {
    TAnnulationsAcces a;
    a.Base = NetBaseNumero(Acces.NumeroBase());
    TNetAnnulationCours* t = TableDeSlot(HandlesAnnulationCours, Acces.NumeroBase());
    a.Table = t != nullptr && t->Handle() != nullptr ? t : nullptr;
    return a;
}

template <class E> IResultat AnnulationAbsenteAcces() {
    return std::make_shared<E>(GenreAccesAnnulationCours, Erreur(QStringLiteral("Table ANNULATIONCOURS absente")));
}

template <class E> IResultat EnvelopperAnnulationAcces(const IResultat& r) {
    if (!EstEchec(r)) return r;
    return std::make_shared<E>(GenreAccesAnnulationCours, r);
}

// The table's refusal of a duplicate key raises; it is answered like any refusal of the table.
template <class E> IResultat EcrireAnnulationAcces(const std::function<IResultat()>& ecriture) {
    try {
        return EnvelopperAnnulationAcces<E>(ecriture());
    } catch (const EResultat& e) {
        return std::make_shared<E>(GenreAccesAnnulationCours, e.Resultat() ? e.Resultat() : Erreur(QString::fromUtf8(e.what())));
    } catch (const ExceptionZef& e) {
        return std::make_shared<E>(GenreAccesAnnulationCours, Erreur(e.message()));
    }
}

} // namespace

IResultat CreerAnnulationCoursAcces(TAccesEmploiDuTemps& Acces) {
    const TAnnulationsAcces t = AnnulationsAcces(Acces);
    if (t.Table == nullptr || t.Base == nullptr) return AnnulationAbsenteAcces<TErreurCreation>();
    if (AnnulationCoursInvalide(*t.Base, t.Table->Courant()))
        return std::make_shared<TErreurCreation>(GenreAccesAnnulationCours, CodeAccesReferenceInvalide);
    return EcrireAnnulationAcces<TErreurCreation>([&] { return t.Table->CreerArticleCourant(); });
}

IResultat ModifierAnnulationCoursAcces(TAccesEmploiDuTemps& Acces) {
    const TAnnulationsAcces t = AnnulationsAcces(Acces);
    if (t.Table == nullptr || t.Base == nullptr) return AnnulationAbsenteAcces<TErreurModification>();
    if (AnnulationCoursInvalide(*t.Base, t.Table->Courant()))
        return std::make_shared<TErreurModification>(GenreAccesAnnulationCours, CodeAccesReferenceInvalide);
    return EcrireAnnulationAcces<TErreurModification>([&] { return t.Table->ModifierArticleCourant(); });
}

IResultat SupprimerAnnulationCoursAcces(TAccesEmploiDuTemps& Acces) {
    const TAnnulationsAcces t = AnnulationsAcces(Acces);
    if (t.Table == nullptr) return AnnulationAbsenteAcces<TErreurSuppression>();
    if (t.Table->Handle()->XiNumeroCourant() == 0 || !t.Table->Handle()->XiRelire())
        return std::make_shared<TErreurSuppression>(GenreAccesAnnulationCours, CodeAccesArticleInexistant);
    return EcrireAnnulationAcces<TErreurSuppression>([&] { return t.Table->SupprimerArticleCourant(); });
}

// ---- Queries ----

bool ChercherAnnulationParIdent(std::uint32_t Ident) {
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return false;
    return t->LireParIdent(Ident);
}

bool ChercherAnnulation(std::uint32_t Cours, std::int32_t Cause) {
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return false;
    t->Courant().Cours = Cours;
    t->Courant().CauseAnnulation = Cause;
    t->Handle()->XiChercher(2);
    return t->Handle()->XiStatut() == 1;
}

std::uint32_t IdentDAnnulation(std::uint32_t Numero) {
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    std::uint32_t ident = 0;
    return t != nullptr && t->IdentDeNumero(Numero, ident) ? ident : 0;
}

std::uint32_t NumeroDAnnulationParIdent(std::uint32_t Ident) {
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    std::uint32_t numero = 0;
    return t != nullptr && t->NumeroDIdent(Ident, numero) ? numero : 0;
}

void LireArticleAnnulation(std::uint32_t Numero, TArticleAnnulationCours& Article) {
    Article = TArticleAnnulationCours{};
    if (const TNetAnnulationCours* t = AnnulationCoursBaseCourante())
        if (!t->LireArticle(Numero, Article)) Article = TArticleAnnulationCours{};
}

void DomaineAnnulation(std::uint32_t Cours, std::int32_t Cause, TDomaine& Semaines) {
    Semaines = DomaineDeMot(0);
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    TArticleAnnulationCours a{};
    if (t != nullptr && t->LireArticle(t->NumeroAnnulation(Cours, Cause), a))
        Semaines = DomaineDeMot(MotAnnulation(a.DomaineAnnulation));
}

namespace {

// The union of the weeks of the course's cancellations that the filter keeps.
TDomaine UnionAnnulationsDeCours(std::uint32_t Cours, bool absencesSeules) {
    std::uint64_t mot = 0;
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return DomaineDeMot(0);
    for (const std::uint32_t n : t->AnnulationsDuCours(Cours)) {
        TArticleAnnulationCours a{};
        if (t->LireArticle(n, a) && (!absencesSeules || a.CauseAnnulation > 0))
            mot |= MotAnnulation(a.DomaineAnnulation);
    }
    return DomaineDeMot(mot);
}

} // namespace

void DomaineAnnuleDeCours(std::uint32_t Cours, TDomaine& Semaines) {
    Semaines = UnionAnnulationsDeCours(Cours, false);
}

void DomaineAnnuleParAbsencesDeCours(std::uint32_t Cours, TDomaine& Semaines) {
    Semaines = UnionAnnulationsDeCours(Cours, true);
}

bool EstCoursAnnuleParAbsenceEnSemaine(std::uint32_t Cours, std::uint8_t Semaine) {
    return Semaine < 56 && TDomaine::Contient(Semaine, UnionAnnulationsDeCours(Cours, true));
}

bool EstCoursAnnuleParAbsenceDeRessource(std::uint32_t Cours, const TDomaine& Semaines, TypeGenreRessource Genre,
                                         std::uint32_t Ressource) {
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return false;
    for (const std::uint32_t n : t->AnnulationsDuCours(Cours)) {
        TArticleAnnulationCours a{};
        if (!t->LireArticle(n, a) || a.CauseAnnulation <= 0) continue;
        if ((MotAnnulation(a.DomaineAnnulation) & MotDomaine(Semaines)) == 0) continue;
        if (AbsenceDeRessourceAnnulation(t->Base(), AbsenceDeCause(a.CauseAnnulation), Genre, Ressource))
            return true;
    }
    return false;
}

bool EstSeuleCauseSurSemaines(std::uint32_t Cours, std::int32_t Cause, const TDomaine& Semaines) {
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return false;
    const std::uint64_t semaines = MotDomaine(Semaines) & MotMasqueDomaine;
    bool presente = false;
    for (const std::uint32_t n : t->AnnulationsDuCours(Cours)) {
        TArticleAnnulationCours a{};
        if (!t->LireArticle(n, a) || (MotDomaine(a.DomaineAnnulation) & semaines) == 0) continue;
        if (a.CauseAnnulation != Cause) return false;
        presente = true;
    }
    if (!presente) return false;
    TDomaine substitues{};
    DomaineSubstitueDeCours(Cours, substitues);
    return (MotDomaine(substitues) & semaines) == 0;
}

bool EstAnnulationParAbsence(std::uint32_t Numero) {
    TArticleAnnulationCours a{};
    LireArticleAnnulation(Numero, a);
    return a.CauseAnnulation > 0;
}

void DomaineAnnulationJustifie(std::uint32_t Numero, TDomaine& Semaines) {
    Semaines = DomaineDeMot(0);
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    TArticleAnnulationCours a{};
    if (t != nullptr && t->LireArticle(Numero, a)) Semaines = DomaineJustifieDansBase(t->Base(), a);
}

std::vector<std::uint32_t> ListeAnnulationsDuCours(std::uint32_t Cours) {
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    return t != nullptr ? t->AnnulationsDuCours(Cours) : std::vector<std::uint32_t>{};
}

std::vector<std::uint32_t> ListeAbsencesAnnulantCours(std::uint32_t Cours, const TDomaine& Domaine,
                                                      TypeGenreRessource Genre) {
    std::vector<std::uint32_t> absences;
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return absences;
    for (const std::uint32_t n : t->AnnulationsDuCours(Cours)) {
        TArticleAnnulationCours a{};
        if (!t->LireArticle(n, a) || a.CauseAnnulation <= 0) continue;
        if ((MotAnnulation(a.DomaineAnnulation) & MotDomaine(Domaine)) == 0) continue;
        TypeGenreRessource g{};
        std::uint32_t r = 0;
        if (RessourceDAbsenceAnnulation(t->Base(), AbsenceDeCause(a.CauseAnnulation), g, r) && g == Genre)
            absences.push_back(AbsenceDeCause(a.CauseAnnulation));
    }
    return absences;
}

bool CoursAnnuleParAbsence(std::uint32_t Cours, const TDomaine& Domaine, TypeGenreRessource Genre) {
    return !ListeAbsencesAnnulantCours(Cours, Domaine, Genre).empty();
}

std::vector<std::uint32_t> ListeAnnulationsParAbsenceDeRessource(const TDomaine& Domaine,
                                                                 TypeGenreRessource Genre, std::uint32_t Cours,
                                                                 std::uint32_t Ressource) {
    std::vector<std::uint32_t> liste;
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return liste;
    const std::vector<std::uint32_t> numeros = Cours != 0 ? t->AnnulationsDuCours(Cours) : t->Handle()->XiListerNumeros(2);
    for (const std::uint32_t n : numeros) {
        TArticleAnnulationCours a{};
        if (!t->LireArticle(n, a) || a.CauseAnnulation <= 0) continue;
        if ((MotAnnulation(a.DomaineAnnulation) & MotDomaine(Domaine)) == 0) continue;
        TypeGenreRessource g{};
        std::uint32_t r = 0;
        if (!RessourceDAbsenceAnnulation(t->Base(), AbsenceDeCause(a.CauseAnnulation), g, r) || g != Genre) continue;
        if (Ressource != 0 && r != Ressource) continue;
        liste.push_back(n);
    }
    return liste;
}

// ---- Walks ----

namespace {

// Each cancellation of the list made current in turn; the cursor is given back.
bool ParcourirNumerosAnnulations(TNetAnnulationCours& t, const std::vector<std::uint32_t>& numeros,
                                 const std::function<bool()>& traitement) {
    XiGardeCourant garde(*t.Handle());
    for (const std::uint32_t n : numeros)
        if (t.Handle()->XiLire(n) && traitement()) return true;
    return false;
}

} // namespace

bool ParcourirAnnulations(int NumIndex, const std::function<bool()>& Traitement) {
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    return t != nullptr && t->Handle()->XiPourChaque(NumIndex, Traitement, {}, true);
}

bool ParcourirAnnulationsDeCours(std::uint32_t Cours, const std::function<bool()>& Traitement) {
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    return t != nullptr && ParcourirNumerosAnnulations(*t, t->AnnulationsDuCours(Cours), Traitement);
}

bool ParcourirCoursAnnulesParAbsence(std::uint32_t Absence, const std::function<bool()>& Traitement) {
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    TNetCours* cours = CoursBaseCourante();
    if (t == nullptr || cours == nullptr || cours->Handle() == nullptr || Absence == 0 ||
        Absence > std::uint32_t(CauseAbsenceIntrouvable))
        return false;
    XiGardeCourant garde(*cours->Handle());
    for (const std::uint32_t n : t->AnnulationsDeCause(std::int32_t(Absence))) {
        TArticleAnnulationCours a{};
        if (t->LireArticle(n, a) && cours->Handle()->XiLire(a.Cours) && Traitement()) return true;
    }
    return false;
}

bool ParcourirAnnulationsDuCoursCourant(const std::function<bool()>& Traitement) {
    const TNetCours* cours = CoursBaseCourante();
    return cours != nullptr && cours->Handle() != nullptr &&
           ParcourirAnnulationsDeCours(cours->Handle()->XiNumeroCourant(), Traitement);
}

bool ParcourirCoursAnnulesParAbsenceCourante(const std::function<bool()>& Traitement) {
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    TNetXi* absences = base != nullptr ? base->TableXi(QStringLiteral("ABSENCE")) : nullptr;
    return absences != nullptr && absences->Handle() != nullptr &&
           ParcourirCoursAnnulesParAbsence(absences->Handle()->XiNumeroCourant(), Traitement);
}

bool ParcourirAbsencesDeCours(std::uint32_t Cours, const std::function<bool(std::uint32_t)>& Traitement) {
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return false;
    for (const std::uint32_t n : t->AnnulationsDuCours(Cours)) {
        TArticleAnnulationCours a{};
        if (t->LireArticle(n, a) && a.CauseAnnulation > 0 && Traitement(AbsenceDeCause(a.CauseAnnulation)))
            return true;
    }
    return false;
}

// ---- Changes ----

IResultat AnnulerCours(std::uint32_t Cours, std::int32_t Cause, const TDomaine& Semaines, TDomaine& Annulees) {
    Annulees = DomaineDeMot(0);
    const int slot = NumeroBaseCourante();
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return std::make_shared<TErreurArticleInexistant>();
    TArticleAnnulationCours a{};
    const std::uint32_t existante = t->NumeroAnnulation(Cours, Cause);
    if (existante == 0 || !t->LireArticle(existante, a)) {
        TOrdreCreerAnnulationCours ordre(slot, Semaines, Cause, Cours);
        IResultat r = ordre.Executer();
        if (EstEchec(r)) return r;
        Annulees = DomaineDeMot(MotDomaine(Semaines) & MotMasqueDomaine);
        t->Handle()->XiLire(ordre.Annulation);
        return r;
    }
    const std::uint64_t nouvelles = MotDomaine(Semaines) & ~MotDomaine(a.DomaineAnnulation) & MotMasqueDomaine;
    if (nouvelles == 0) return {};
    IResultat r = TOrdreModifierDomainesAnnulationCours(slot, {existante}, DomaineDeMot(nouvelles), DomaineDeMot(0))
                      .Executer();
    if (!EstEchec(r)) Annulees = DomaineDeMot(nouvelles);
    return r;
}

IResultat RetablirCours(std::uint32_t Cours, std::int32_t Cause, const TDomaine& Semaines, TDomaine& Retablies) {
    Retablies = DomaineDeMot(0);
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return {};
    TArticleAnnulationCours a{};
    const std::uint32_t existante = t->NumeroAnnulation(Cours, Cause);
    if (existante == 0 || !t->LireArticle(existante, a)) return {};
    const std::uint64_t retirees = MotDomaine(Semaines) & MotDomaine(a.DomaineAnnulation) & MotMasqueDomaine;
    if (retirees == 0) return {};
    IResultat r = RetirerSemainesAnnulations(NumeroBaseCourante(), {existante}, DomaineDeMot(retirees));
    if (!EstEchec(r)) Retablies = DomaineDeMot(retirees);
    return r;
}

IResultat RecalerAnnulation() {
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return {};
    const std::uint32_t numero = t->Handle()->XiNumeroCourant();
    TArticleAnnulationCours a{};
    if (numero == 0 || !t->LireArticle(numero, a)) return std::make_shared<TErreurArticleInexistant>();
    TDomaine justifie{};
    DomaineAnnulationJustifie(numero, justifie);
    const std::uint64_t retrait = MotAnnulation(a.DomaineAnnulation) & ~MotDomaine(justifie);
    if (retrait == 0) return {};
    return RetirerSemainesAnnulations(NumeroBaseCourante(), {numero}, DomaineDeMot(retrait));
}

IResultat ConvertirAnnulationsParAbsence() {
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return {};
    std::vector<TArticleAnnulationCours> parAbsence;
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleAnnulationCours a{};
        if (t->LireArticle(n, a) && a.CauseAnnulation > 0) parAbsence.push_back(a);
    }
    std::sort(parAbsence.begin(), parAbsence.end(),
              [](const auto& x, const auto& y) { return x.Ident < y.Ident; });
    for (const TArticleAnnulationCours& a : parAbsence) {
        TDomaine faites{};
        if (IResultat r = RetablirCours(a.Cours, a.CauseAnnulation, a.DomaineAnnulation, faites); EstEchec(r))
            return r;
        if (IResultat r = AnnulerCours(a.Cours, CauseAnnulationManuelle, a.DomaineAnnulation, faites); EstEchec(r))
            return r;
    }
    return {};
}

IResultat RetirerSemainesAnnulations(int NumeroBase, const std::vector<std::uint32_t>& Annulations,
                                     const TDomaine& Semaines) {
    if (Annulations.empty()) return {};
    return TOrdreModifierDomainesAnnulationCours(NumeroBase, Annulations, DomaineDeMot(0), Semaines).Executer();
}

// ---- Texts ----

QString TexteCauseAnnulation(std::int32_t Cause) {
    if (Cause == CauseAnnulationFairePlace) return QStringLiteral("Annulation pour faire place");
    if (Cause == CauseAnnulationManuelle) return QStringLiteral("Annulation manuelle");
    return QStringLiteral("Annulation par absence numero  %1").arg(Cause);
}

QString TexteDomaineAnnulation(const TArticleAnnulationCours& Article) {
    return TDomaine::EnTexte(Article.DomaineAnnulation);
}

IResultat SupprimerAnnulationCourante() {
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return Erreur(QStringLiteral("Suppression impossible pour l'annulation"));
    const std::uint32_t numero = t->Handle()->XiNumeroCourant();
    const QString dump = t->TexteAnnulationCours(numero, 1, QString(), 0, false);
    const IResultat r = RetirerSemainesAnnulations(NumeroBaseCourante(), {numero}, MasqueDomaine);
    return std::make_shared<TErreur>((EstEchec(r) ? QStringLiteral("Suppression impossible pour l'annulation")
                                                  : QStringLiteral("Suppression de l'annulation")) +
                                     dump);
}

IResultat ErreurAnnulation(const QString& Texte, bool SansMilieu) {
    const TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    const QString dump =
        t != nullptr ? t->TexteAnnulationCours(t->Handle()->XiNumeroCourant(), ChampsDumpAnnulation, QString(), 0, false)
                     : QString();
    return std::make_shared<TErreur>(Texte + (SansMilieu ? QStringLiteral(" ") : QStringLiteral(" incorrect pour l'AnnulationCours ")) +
                                     dump);
}

bool VerifierCausesAnnulations(TEnsembleOptionsVerification Options) {
    TNetAnnulationCours* t = AnnulationCoursBaseCourante();
    if (t == nullptr) return true;
    TVerificateurCauseAnnulationTjsValable verificateur;
    TOptionsVerification options(OV_Globale, Options);
    return !t->VerifierAvec(&options, verificateur);
}

// ---- Registrations ----

namespace {

// A cancellation of another base: its course and absence translated, its weeks taken when the course has
// no cancellation for that cause yet.
IResultat FusionnerAnnulationCours(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto& annulations = static_cast<TNetAnnulationCours&>(destination);
    TArticleAnnulationCours a = *static_cast<const TArticleAnnulationCours*>(article);
    INetBaseTables& base = annulations.Base();
    if (!TraduireNumero(a.Cours, base.TableXi(QStringLiteral("COURS")))) return {};
    if (a.CauseAnnulation > 0) {
        std::uint32_t absence = AbsenceDeCause(a.CauseAnnulation);
        if (!TraduireNumero(absence, base.TableXi(QStringLiteral("ABSENCE")))) return {};
        a.CauseAnnulation = std::int32_t(absence);
    }
    const int slot = base.NumeroSlot();
    std::uint32_t numero = annulations.NumeroAnnulation(a.Cours, a.CauseAnnulation);
    if (numero == 0 && slot >= 0 && slot < NombreMaxBases) {
        TOrdreCreerAnnulationCours ordre(slot, a.DomaineAnnulation, a.CauseAnnulation, a.Cours);
        if (IResultat r = ordre.Executer(); EstEchec(r)) return r;
        numero = ordre.Annulation;
    }
    if (TNetXi* source = P.TableSource(); numero != 0 && source != nullptr && source->Handle() != nullptr)
        AjouterTraduction(&annulations, source->Handle()->XiNumeroCourant(), numero);
    return {};
}

} // namespace

void EnregistrerAnnulationsCours() {
    EnregistrerCreationTable(
        QStringLiteral("ANNULATIONCOURS"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetAnnulationCours::CreerTableAnnulationCours(t, v, slot));
        });
    // A deleted course takes its cancellations: their weeks are emptied through the order.
    EnregistrerRegleDependants(
        QStringLiteral("COURS"),
        RegleDependants(
            QStringLiteral("ANNULATIONCOURS"), EActionDependants::Supprimer, -5,
            [](const TSuppressionReferencee& s) {
                const TNetAnnulationCours* t = TableAnnulationCours(s.Base);
                return t != nullptr ? t->AnnulationsDuCours(s.Numero) : std::vector<std::uint32_t>{};
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                const int slot = s.Base.NumeroSlot();
                if (s.Mode == ModeVerifier || numeros.Nombre() == 0) return {};
                std::vector<std::uint32_t> liste;
                for (int i = 0; i < numeros.Nombre(); ++i)
                    liste.push_back(numeros.Element(i));
                if (slot < 0 || slot >= NombreMaxBases) {
                    TNetAnnulationCours* t = TableAnnulationCours(s.Base);
                    for (const std::uint32_t n : liste)
                        if (t != nullptr) t->SupprimerArticle(n);
                    return {};
                }
                return RetirerSemainesAnnulations(slot, liste, MasqueDomaine);
            }));
    // A course-resource relation that goes takes its resource's absence out of the course: the
    // cancellations of its course caused by an absence of that very resource lose the relation's weeks.
    // A failure refuses the relation's deletion instead of passing unseen.
    EnregistrerRegleDependants(
        QStringLiteral("RELATIONCOURSRESSOURCE"),
        RegleDependants(
            QStringLiteral("ANNULATIONCOURS.Absences"), EActionDependants::Supprimer, 10,
            [](const TSuppressionReferencee& s) {
                std::vector<std::uint32_t> numeros;
                const TNetAnnulationCours* t = TableAnnulationCours(s.Base);
                const TNetRelationCoursRessource* relations = TableRelationCoursRessource(s.Base);
                TArticleRelationCoursRessource r{};
                if (t == nullptr || relations == nullptr || relations->Handle() == nullptr ||
                    !AbsencesConnues(s.Base) || !relations->LireArticle(s.Numero, r))
                    return numeros;
                for (const std::uint32_t n : t->AnnulationsDuCours(r.Cours)) {
                    TArticleAnnulationCours a{};
                    TypeGenreRessource genre{};
                    std::uint32_t ressource = 0;
                    if (t->LireArticle(n, a) && a.CauseAnnulation > 0 &&
                        (MotAnnulation(a.DomaineAnnulation) & MotDomaine(r.DomaineRelation)) != 0 &&
                        RessourceDAbsenceAnnulation(s.Base, AbsenceDeCause(a.CauseAnnulation), genre, ressource) &&
                        genre == r.GenreRessource && ressource == r.Composante)
                        numeros.push_back(n);
                }
                return numeros;
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                const int slot = s.Base.NumeroSlot();
                const TNetRelationCoursRessource* relations = TableRelationCoursRessource(s.Base);
                TArticleRelationCoursRessource r{};
                if (s.Mode == ModeVerifier || slot < 0 || slot >= NombreMaxBases || relations == nullptr ||
                    !relations->LireArticle(s.Numero, r))
                    return {};
                std::vector<std::uint32_t> liste;
                for (int i = 0; i < numeros.Nombre(); ++i)
                    liste.push_back(numeros.Element(i));
                return RetirerSemainesAnnulations(slot, liste, r.DomaineRelation);
            }));
    DefinirReglesFusion(QStringLiteral("ANNULATIONCOURS"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerAnnulationCours).Construire());
}
