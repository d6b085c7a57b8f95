#include "model/cours/WinRelationCoursSubstitut.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresZEF_RelationCoursSubstitut.h"
#include "model/cours/VerificateursCours.h"
#include "model/cours/WinCours.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QtEndian>
#include <algorithm>

THandlesTable<TNetRelationCoursSubstitut> HandlesRelationCoursSubstitut{};

TNetRelationCoursSubstitut* RelationCoursSubstitutBaseCourante() {
    TNetRelationCoursSubstitut* t = TableDeSlot(HandlesRelationCoursSubstitut, NumeroBaseCourante());
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetRelationCoursSubstitut* TableRelationCoursSubstitut(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetRelationCoursSubstitut*>(base.TableXi(QStringLiteral("RELATIONCOURSSUBSTITUT")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

namespace {

std::uint64_t MotSubstitut(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

bool EstStatutSubstitut(TypeStatutCours s) {
    return s == TypeStatutCours::EnseignementRemplacement || s == TypeStatutCours::EnseignementAnnule ||
           s == TypeStatutCours::EnseignementPermanence;
}

TNetRelationCoursSubstitut& SubstitutsDuVerificateur(const TVerificationArticle& v) {
    return static_cast<TNetRelationCoursSubstitut&>(*v.Table());
}

QString TraceVerifieeSubstitut(const TVerificationArticle& v) {
    const auto& t = SubstitutsDuVerificateur(v);
    return t.TracerRelationCoursSubstitut(t.Handle()->XiNumeroCourant(), 1 | 4 | 8 | 16, QString(), 0);
}

class TVerificateurCoursNormalDeRelationCoursSubstitut : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        auto& t = SubstitutsDuVerificateur(*this);
        const TArticleRelationCoursSubstitut a = t.Courant();
        const TNetCours* cours = TableCours(t.Base());
        TArticleCours c{};
        const bool valable = cours != nullptr && cours->LireArticle(a.NumeroCoursNormal, c) &&
                             c.StatutCours == TypeStatutCours::EnseignementNormal && EtatCoursPlace(c.Etat) &&
                             c.Parente != TypeParenteCours::CoursPere &&
                             (MotSubstitut(a.Domaine) & ~MotDomaine(c.DomaineCours)) == 0;
        if (valable) return {};
        return std::make_shared<TErreur>(QStringLiteral("NumeroCoursNormal incorrect pour la RelationCoursSubstitut ") +
                                         TraceVerifieeSubstitut(*this));
    }
};

class TVerificateurCoursSubstitutDeRelationCoursSubstitut : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        auto& t = SubstitutsDuVerificateur(*this);
        const TNetCours* cours = TableCours(t.Base());
        TArticleCours c{};
        if (cours != nullptr && cours->LireArticle(t.Courant().NumeroCoursSubstitut, c) &&
            EstStatutSubstitut(c.StatutCours))
            return {};
        return std::make_shared<TErreur>(
            QStringLiteral("NumeroCoursSubstitut incorrect pour la RelationCoursSubstitut ") +
            TraceVerifieeSubstitut(*this));
    }
};

// Both courses are declared references (converted silently): one that names no course reads 0 and its
// own text is told.
void RegleLectureRelationCoursSubstitut(TNetXi& table, const unsigned char*, unsigned char* memoire, int,
                                        IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticleRelationCoursSubstitut*>(memoire);
    if (a.NumeroCoursNormal == 0) table.ErreurDeserialisation(resultat, QStringLiteral("Cours normal invalide"));
    if (a.NumeroCoursSubstitut == 0) table.ErreurDeserialisation(resultat, QStringLiteral("Cours substitut invalide"));
}

void RegleEcritureRelationCoursSubstitut(TNetXi& table, const unsigned char* memoire, unsigned char*,
                                         std::uint32_t, IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticleRelationCoursSubstitut*>(memoire);
    TNetXi* c = table.Base().TableXi(QStringLiteral("COURS"));
    std::uint32_t ident = 0;
    if (c == nullptr || !c->IdentDeNumero(a.NumeroCoursNormal, ident))
        table.ErreurSerialisation(resultat, QStringLiteral("Cours normal invalide"));
    if (c == nullptr || !c->IdentDeNumero(a.NumeroCoursSubstitut, ident))
        table.ErreurSerialisation(resultat, QStringLiteral("Cours substitut invalide"));
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationCoursSubstitut() {
    static const auto description = [] {
        using R = TArticleRelationCoursSubstitut;
        TDeclarationTable<R> t(QStringLiteral("RELATIONCOURSSUBSTITUT"), QStringLiteral("TNetRelationCoursSubstitut"));
        // A record without one of its courses is repaired (deleted) as the base opens, so that it saves.
        const TOptionsReference requise{true, true, 0};
        t.Reference(QStringLiteral("NumeroCoursNormal"), &R::NumeroCoursNormal, QStringLiteral("COURS"), requise)
            .Reference(QStringLiteral("NumeroCoursSubstitut"), &R::NumeroCoursSubstitut, QStringLiteral("COURS"), requise)
            .Champ(QStringLiteral("Domaine"), &R::Domaine);
        const TCleIndex normal = t.Cle(&R::NumeroCoursNormal, ComparerCardinal);
        const TCleIndex substitut = t.Cle(&R::NumeroCoursSubstitut, ComparerCardinal);
        t.Index(true, {normal, substitut}).Index(false, {substitut, normal});
        t.Verificateur<TVerificateurCoursNormalDeRelationCoursSubstitut>()
            .Verificateur<TVerificateurCoursSubstitutDeRelationCoursSubstitut>();
        t.FormatCourant(TailleArticleFichierRelationCoursSubstitut)
            .Champ(&R::Ident, 0)
            .Champ(&R::NumeroCoursNormal, 4)
            .Champ(&R::NumeroCoursSubstitut, 8)
            .Champ(&R::Domaine, 12)
            .RegleLecture(RegleLectureRelationCoursSubstitut)
            .RegleEcriture(RegleEcritureRelationCoursSubstitut);
        t.FormatAncien(QStringLiteral("TNetRelationCoursSubstitutAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierRelationCoursSubstitut)
            .Champ(&R::Ident, 0)
            .Champ(&R::NumeroCoursNormal, 4)
            .Champ(&R::NumeroCoursSubstitut, 8)
            .Semaines7(&R::Domaine, 12)
            .RegleLecture(RegleLectureRelationCoursSubstitut);
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetRelationCoursSubstitut::TNetRelationCoursSubstitut(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationCoursSubstitut()),
      inscription_(HandlesRelationCoursSubstitut, this, slot) {}

TNetRelationCoursSubstitut::~TNetRelationCoursSubstitut() = default;

std::unique_ptr<TNetRelationCoursSubstitut>
TNetRelationCoursSubstitut::CreerTableRelationCoursSubstitut(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetRelationCoursSubstitut>(base, slot), version);
}

std::uint32_t TNetRelationCoursSubstitut::NumeroRelation(std::uint32_t Normal, std::uint32_t Substitut) const {
    if (Handle() == nullptr || Normal == 0 || Substitut == 0) return 0;
    TArticleRelationCoursSubstitut cle{};
    cle.NumeroCoursNormal = Normal;
    cle.NumeroCoursSubstitut = Substitut;
    return Handle()->XiNumeroCle(2, &cle);
}

std::vector<std::uint32_t> TNetRelationCoursSubstitut::RelationsDuNormal(std::uint32_t Normal) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr || Normal == 0) return numeros;
    TArticleRelationCoursSubstitut cle{};
    cle.NumeroCoursNormal = Normal;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 2, &cle);
    for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        if (static_cast<const TArticleRelationCoursSubstitut*>(adresse)->NumeroCoursNormal != Normal) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

std::vector<std::uint32_t> TNetRelationCoursSubstitut::RelationsDuSubstitut(std::uint32_t Substitut) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr || Substitut == 0) return numeros;
    TArticleRelationCoursSubstitut cle{};
    cle.NumeroCoursSubstitut = Substitut;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 3, &cle);
    for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        if (static_cast<const TArticleRelationCoursSubstitut*>(adresse)->NumeroCoursSubstitut != Substitut) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

TDomaine TNetRelationCoursSubstitut::DomaineSubstitue(std::uint32_t Normal) const {
    std::uint64_t mot = 0;
    for (const std::uint32_t n : RelationsDuNormal(Normal)) {
        TArticleRelationCoursSubstitut a{};
        if (LireArticle(n, a)) mot |= MotSubstitut(a.Domaine);
    }
    return DomaineDeMot(mot);
}

QString TNetRelationCoursSubstitut::TracerRelationCoursSubstitut(std::uint32_t Numero, std::uint8_t Champs,
                                                                 const QString& Suffixe, int Largeur,
                                                                 bool AvecIdent) const {
    QString texte = QStringLiteral("RelationCoursSubstitut").rightJustified(Largeur, QLatin1Char(' '));
    TArticleRelationCoursSubstitut a{};
    if (Handle() != nullptr) LireArticle(Numero, a);
    const TNetCours* cours = TableCours(Base());
    const auto coursTrace = [&](std::uint32_t n) {
        return AvecIdent && cours != nullptr ? cours->IdentDeCours(n) : n;
    };
    if (Champs != 0) {
        texte += QStringLiteral(" :");
        if (Champs & 1) texte += QStringLiteral(" N°%1;").arg(Numero);
        if (Champs & 2) texte += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (Champs & 4) texte += QStringLiteral(" Cours = %1;").arg(coursTrace(a.NumeroCoursNormal));
        if (Champs & 8) texte += QStringLiteral(" Cours = %1;").arg(coursTrace(a.NumeroCoursSubstitut));
        if (Champs & 16) texte += QStringLiteral(" Domaine = %1;").arg(TDomaine::EnTexte(a.Domaine));
    }
    if (!Suffixe.isEmpty()) texte += QLatin1Char(' ') + Suffixe;
    return texte;
}

// ---- Guarded access, kind 5 ----

bool RelationCoursSubstitutInvalide(INetBaseTables& Base, const TArticleRelationCoursSubstitut& Article) {
    const TNetCours* cours = TableCours(Base);
    return cours == nullptr || !cours->CoursExiste(Article.NumeroCoursNormal) ||
           !cours->CoursExiste(Article.NumeroCoursSubstitut);
}

namespace {

struct TSubstitutsAcces {
    INetBaseTables* Base = nullptr;
    TNetRelationCoursSubstitut* Table = nullptr;
};

TSubstitutsAcces SubstitutsAcces(const TAccesEmploiDuTemps& Acces) {
    TSubstitutsAcces a;
    a.Base = NetBaseNumero(Acces.NumeroBase());
    TNetRelationCoursSubstitut* t = TableDeSlot(HandlesRelationCoursSubstitut, Acces.NumeroBase());
    a.Table = t != nullptr && t->Handle() != nullptr ? t : nullptr;
    return a;
}

template <class E> IResultat EcrireSubstitutAcces(const std::function<IResultat()>& ecriture) {
    try {
        IResultat r = ecriture();
        if (!EstEchec(r)) return r;
        return std::make_shared<E>(GenreAccesRelationCoursSubstitut, r);
    } catch (const EResultat& e) {
        return std::make_shared<E>(GenreAccesRelationCoursSubstitut,
                                   e.Resultat() ? e.Resultat() : Erreur(QString::fromUtf8(e.what())));
    } catch (const ExceptionZef& e) {
        return std::make_shared<E>(GenreAccesRelationCoursSubstitut, Erreur(e.message()));
    }
}

template <class E> IResultat SubstitutsAbsentsAcces() {
    return std::make_shared<E>(GenreAccesRelationCoursSubstitut,
                               Erreur(QStringLiteral("Table RELATIONCOURSSUBSTITUT absente")));
}

} // namespace

IResultat CreerRelationCoursSubstitutAcces(TAccesEmploiDuTemps& Acces) {
    const TSubstitutsAcces t = SubstitutsAcces(Acces);
    if (t.Table == nullptr || t.Base == nullptr) return SubstitutsAbsentsAcces<TErreurCreation>();
    if (RelationCoursSubstitutInvalide(*t.Base, t.Table->Courant()))
        return std::make_shared<TErreurCreation>(GenreAccesRelationCoursSubstitut, CodeAccesReferenceInvalide);
    return EcrireSubstitutAcces<TErreurCreation>([&] { return t.Table->CreerArticleCourant(); });
}

IResultat ModifierRelationCoursSubstitutAcces(TAccesEmploiDuTemps& Acces) {
    const TSubstitutsAcces t = SubstitutsAcces(Acces);
    if (t.Table == nullptr || t.Base == nullptr) return SubstitutsAbsentsAcces<TErreurModification>();
    if (RelationCoursSubstitutInvalide(*t.Base, t.Table->Courant()))
        return std::make_shared<TErreurModification>(GenreAccesRelationCoursSubstitut, CodeAccesReferenceInvalide);
    return EcrireSubstitutAcces<TErreurModification>([&] { return t.Table->ModifierArticleCourant(); });
}

IResultat SupprimerRelationCoursSubstitutAcces(TAccesEmploiDuTemps& Acces) {
    const TSubstitutsAcces t = SubstitutsAcces(Acces);
    if (t.Table == nullptr) return SubstitutsAbsentsAcces<TErreurSuppression>();
    if (t.Table->Handle()->XiNumeroCourant() == 0 || !t.Table->Handle()->XiRelire())
        return std::make_shared<TErreurSuppression>(GenreAccesRelationCoursSubstitut, CodeAccesArticleInexistant);
    return EcrireSubstitutAcces<TErreurSuppression>([&] { return t.Table->SupprimerArticleCourant(); });
}

// ---- Queries ----

void LireArticleRelationCoursSubstitut(std::uint32_t Numero, TArticleRelationCoursSubstitut& Article) {
    Article = TArticleRelationCoursSubstitut{};
    if (const TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante())
        if (!t->LireArticle(Numero, Article)) Article = TArticleRelationCoursSubstitut{};
}

bool ChercherRelationCoursSubstitutParIdent(std::uint32_t Ident) {
    TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    if (t == nullptr) return false;
    return t->LireParIdent(Ident);
}

bool RelationCoursSubstitutExiste(std::uint32_t Normal, std::uint32_t Substitut) {
    TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    const std::uint32_t n = t != nullptr ? t->NumeroRelation(Normal, Substitut) : 0;
    return n != 0 && t->Handle()->XiLire(n);
}

bool ChercherRelationDeSubstitut(std::uint32_t Substitut) {
    TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    if (t == nullptr) return false;
    const std::vector<std::uint32_t> r = t->RelationsDuSubstitut(Substitut);
    return !r.empty() && t->Handle()->XiLire(r.front());
}

std::uint32_t IdentDeRelationCoursSubstitut(std::uint32_t Numero) {
    const TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    std::uint32_t ident = 0;
    return t != nullptr && t->IdentDeNumero(Numero, ident) ? ident : 0;
}

std::uint32_t NumeroDeRelationCoursSubstitut(std::uint32_t Ident) {
    const TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    std::uint32_t numero = 0;
    return t != nullptr && t->NumeroDIdent(Ident, numero) ? numero : 0;
}

std::uint32_t CoursNormalDeSubstitut(std::uint32_t Substitut) {
    const TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    if (t == nullptr) return 0;
    const std::vector<std::uint32_t> r = t->RelationsDuSubstitut(Substitut);
    TArticleRelationCoursSubstitut a{};
    return !r.empty() && t->LireArticle(r.front(), a) ? a.NumeroCoursNormal : 0;
}

bool PositionnerSurCoursNormal(std::uint32_t Substitut) {
    const std::uint32_t normal = CoursNormalDeSubstitut(Substitut);
    TNetCours* cours = CoursBaseCourante();
    return normal != 0 && cours != nullptr && cours->Handle() != nullptr && cours->Handle()->XiLire(normal);
}

bool EstSubstitutOrphelin(std::uint32_t Cours) {
    const TNetCours* cours = CoursBaseCourante();
    TArticleCours c{};
    return cours != nullptr && cours->Handle() != nullptr && cours->LireArticle(Cours, c) &&
           EstStatutSubstitut(c.StatutCours) && CoursNormalDeSubstitut(Cours) == 0;
}

void DomaineSubstitueDeCours(std::uint32_t Cours, TDomaine& Semaines) {
    const TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    Semaines = t != nullptr ? t->DomaineSubstitue(Cours) : DomaineDeMot(0);
}

void DomaineDeRelationDuSubstitut(std::uint32_t Substitut, TDomaine& Semaines) {
    Semaines = DomaineDeMot(0);
    const TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    if (t == nullptr) return;
    const std::vector<std::uint32_t> r = t->RelationsDuSubstitut(Substitut);
    TArticleRelationCoursSubstitut a{};
    if (!r.empty() && t->LireArticle(r.front(), a)) Semaines = a.Domaine;
}

namespace {

// Records made current one after the other with the other course current in COURS (the records noted
// first, so a treatment may change the table); both cursors given back.
bool ParcourirRelationsSubstitut(const std::vector<std::uint32_t>& numeros, bool substitutCourant,
                                 const std::function<bool()>& traitement) {
    TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    TNetCours* cours = CoursBaseCourante();
    if (t == nullptr || cours == nullptr || cours->Handle() == nullptr) return false;
    XiGardeCourant gardeRelations(*t->Handle());
    XiGardeCourant gardeCours(*cours->Handle());
    for (const std::uint32_t n : numeros) {
        if (!t->Handle()->XiLire(n)) continue;
        const TArticleRelationCoursSubstitut a = t->Courant();
        cours->Handle()->XiLire(substitutCourant ? a.NumeroCoursSubstitut : a.NumeroCoursNormal);
        t->Handle()->XiLire(n);
        if (traitement()) return true;
    }
    return false;
}

} // namespace

std::vector<std::uint32_t> ListerRelationsDuCoursNormal(std::uint32_t Normal, const TDomaine& Semaines) {
    std::vector<std::uint32_t> liste;
    const TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    if (t == nullptr) return liste;
    for (const std::uint32_t n : t->RelationsDuNormal(Normal)) {
        TArticleRelationCoursSubstitut a{};
        if (t->LireArticle(n, a) && (MotSubstitut(a.Domaine) & MotDomaine(Semaines)) != 0) liste.push_back(n);
    }
    return liste;
}

std::vector<std::uint32_t> ListerSubstitutsDeCours(std::uint32_t Normal, const TDomaine& Semaines) {
    std::vector<std::uint32_t> liste;
    const TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    for (const std::uint32_t n : ListerRelationsDuCoursNormal(Normal, Semaines)) {
        TArticleRelationCoursSubstitut a{};
        if (t->LireArticle(n, a)) liste.push_back(a.NumeroCoursSubstitut);
    }
    return liste;
}

std::vector<std::uint32_t> ListerCoursNormauxDeSubstitut(std::uint32_t Substitut, const TDomaine& Semaines) {
    std::vector<std::uint32_t> liste;
    const TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    if (t == nullptr) return liste;
    for (const std::uint32_t n : t->RelationsDuSubstitut(Substitut)) {
        TArticleRelationCoursSubstitut a{};
        if (t->LireArticle(n, a) && (MotSubstitut(a.Domaine) & MotDomaine(Semaines)) != 0)
            liste.push_back(a.NumeroCoursNormal);
    }
    return liste;
}

bool ParcourirSubstituts(std::uint32_t Normal, const std::function<bool()>& Traitement, const TDomaine& Semaines) {
    return ParcourirRelationsSubstitut(ListerRelationsDuCoursNormal(Normal, Semaines), true, Traitement);
}

bool ParcourirCoursNormaux(std::uint32_t Substitut, const std::function<bool()>& Traitement) {
    const TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    if (t == nullptr) return false;
    return ParcourirRelationsSubstitut(t->RelationsDuSubstitut(Substitut), false, Traitement);
}

namespace {

std::uint32_t CoursCourantSubstitution() {
    const TNetCours* cours = CoursBaseCourante();
    return cours != nullptr && cours->Handle() != nullptr ? cours->Handle()->XiNumeroCourant() : 0;
}

} // namespace

bool PositionnerSurCoursNormalDuCoursCourant() {
    return PositionnerSurCoursNormal(CoursCourantSubstitution());
}

bool ParcourirSubstitutsDuCoursCourant(const std::function<bool()>& Traitement, const TDomaine& Semaines) {
    return ParcourirSubstituts(CoursCourantSubstitution(), Traitement, Semaines);
}

bool ParcourirCoursNormauxDuCoursCourant(const std::function<bool()>& Traitement) {
    return ParcourirCoursNormaux(CoursCourantSubstitution(), Traitement);
}

std::vector<std::uint32_t> CoursLiesParSubstitution(std::uint32_t Cours, const TDomaine& Semaines,
                                                    TDomaine& SemainesResultat) {
    SemainesResultat = DomaineDeMot(0);
    const TNetCours* cours = CoursBaseCourante();
    TArticleCours c{};
    if (cours == nullptr || cours->Handle() == nullptr || !cours->LireArticle(Cours, c)) return {};
    std::uint32_t normal = 0;
    if (c.StatutCours == TypeStatutCours::EnseignementNormal) {
        normal = Cours;
        SemainesResultat = c.DomaineCours;
    } else if (EstStatutSubstitut(c.StatutCours)) {
        normal = CoursNormalDeSubstitut(Cours);
        if (normal != 0)
            DomaineDeRelationDuSubstitut(Cours, SemainesResultat);
        else
            SemainesResultat = c.DomaineCours;
    } else {
        return {};
    }
    if (const std::uint64_t commun = MotSubstitut(SemainesResultat) & MotDomaine(Semaines); commun != 0)
        SemainesResultat = DomaineDeMot(commun);
    if (normal == 0) return {Cours};
    std::vector<std::uint32_t> liste{normal};
    for (const std::uint32_t s : ListerSubstitutsDeCours(normal, SemainesResultat))
        liste.push_back(s);
    return liste;
}

QString TexteDomaineRelationCoursSubstitut(std::uint32_t Numero) {
    TArticleRelationCoursSubstitut a{};
    LireArticleRelationCoursSubstitut(Numero, a);
    return TDomaine::EnTexte(a.Domaine);
}

IResultat RetirerSubstitutHorsCoursNormal() {
    TNetRelationCoursSubstitut* t = RelationCoursSubstitutBaseCourante();
    const TNetCours* cours = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr || cours == nullptr || cours->Handle() == nullptr) return {};
    const std::uint32_t numero = t->Handle()->XiNumeroCourant();
    TArticleRelationCoursSubstitut r{};
    if (numero == 0 || !t->LireArticle(numero, r)) return std::make_shared<TErreurArticleInexistant>();
    TArticleCours normal{};
    if (!cours->LireArticle(r.NumeroCoursNormal, normal)) normal.DomaineCours = TDomaine{};
    const std::uint64_t perdues = MotSubstitut(r.Domaine) & ~MotDomaine(normal.DomaineCours);
    if (perdues == 0) return {};
    const int slot = NumeroBaseCourante();
    const TDomaine semaines = perdues == MotSubstitut(r.Domaine) ? MasqueDomaine : DomaineDeMot(perdues);
    TDomaine reste{};
    if (IResultat e = TEmploiDuTempsParSemaine::DeBase(slot).RemplacerCoursSurDomaine(r.NumeroCoursSubstitut,
                                                                                       semaines, 0, reste);
        EstEchec(e))
        return e;
    // The substitute's weeks narrow R only when they match it exactly; R must not outlive the weeks of
    // its normal course all the same (the load check would delete it whole).
    TArticleRelationCoursSubstitut apres{};
    if (t->LireArticle(numero, apres) && apres.Ident == r.Ident && (MotSubstitut(apres.Domaine) & perdues) != 0) {
        TOrdreModifierDomaineRelationsCoursSubstitut ordre(slot, {numero}, DomaineDeMot(perdues), TDomaine{});
        if (IResultat e = ordre.Executer(); EstEchec(e)) return e;
    }
    return {};
}

// ---- Registrations ----

namespace {

IResultat FusionnerRelationCoursSubstitut(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto& relations = static_cast<TNetRelationCoursSubstitut&>(destination);
    TArticleRelationCoursSubstitut a = *static_cast<const TArticleRelationCoursSubstitut*>(article);
    INetBaseTables& base = relations.Base();
    TNetXi* cours = base.TableXi(QStringLiteral("COURS"));
    if (!TraduireNumero(a.NumeroCoursNormal, cours) || !TraduireNumero(a.NumeroCoursSubstitut, cours)) return {};
    std::uint32_t numero = relations.NumeroRelation(a.NumeroCoursNormal, a.NumeroCoursSubstitut);
    const int slot = base.NumeroSlot();
    if (numero == 0 && slot >= 0 && slot < NombreMaxBases) {
        TOrdreCreerRelationCoursSubstitut ordre(slot, a.NumeroCoursNormal, a.NumeroCoursSubstitut, a.Domaine);
        if (IResultat r = ordre.Executer(); EstEchec(r)) return r;
        numero = ordre.Relation;
    }
    if (TNetXi* source = P.TableSource(); numero != 0 && source != nullptr && source->Handle() != nullptr)
        AjouterTraduction(&relations, source->Handle()->XiNumeroCourant(), numero);
    return {};
}

} // namespace

void EnregistrerRelationCoursSubstitut() {
    // The course checkers read the relations naming a substitute from this table.
    ServicesVerificateursCours().RelationsSubstitutDeCours = [](INetBaseTables& base, std::uint32_t cours) {
        std::vector<TServicesVerificateursCours::TRelationSubstitut> liste;
        const TNetRelationCoursSubstitut* t = TableRelationCoursSubstitut(base);
        if (t == nullptr || t->Handle() == nullptr) return liste;
        for (const std::uint32_t n : t->RelationsDuSubstitut(cours)) {
            TArticleRelationCoursSubstitut r{};
            if (t->LireArticle(n, r)) liste.push_back({r.NumeroCoursNormal, r.Domaine});
        }
        return liste;
    };
    EnregistrerCreationTable(QStringLiteral("RELATIONCOURSSUBSTITUT"),
                             [](INetBaseTables& t, const TypeVersion& v, int slot) {
                                 return std::unique_ptr<TCustomNetDonnee>(
                                     TNetRelationCoursSubstitut::CreerTableRelationCoursSubstitut(t, v, slot));
                             });
    // A deleted course takes the records that name it, as normal course or as substitute.
    EnregistrerRegleDependants(
        QStringLiteral("COURS"),
        RegleDependants(
            QStringLiteral("RELATIONCOURSSUBSTITUT"), EActionDependants::Supprimer, -4,
            [](const TSuppressionReferencee& s) {
                std::vector<std::uint32_t> numeros;
                const TNetRelationCoursSubstitut* t = TableRelationCoursSubstitut(s.Base);
                if (t == nullptr) return numeros;
                numeros = t->RelationsDuNormal(s.Numero);
                for (const std::uint32_t n : t->RelationsDuSubstitut(s.Numero))
                    if (std::find(numeros.begin(), numeros.end(), n) == numeros.end()) numeros.push_back(n);
                return numeros;
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                TNetRelationCoursSubstitut* t = TableRelationCoursSubstitut(s.Base);
                if (s.Mode == ModeVerifier || t == nullptr) return {};
                const int slot = s.Base.NumeroSlot();
                XiGardeCourant garde(*t->Handle());
                for (int i = 0; i < numeros.Nombre(); ++i) {
                    if (!t->Handle()->XiLire(numeros.Element(i))) continue;
                    IResultat r = slot >= 0 && slot < NombreMaxBases
                                      ? SupprimerRelationCoursSubstitutAcces(AccesEmploiDuTempsDeBase(slot))
                                      : t->SupprimerArticleCourant();
                    if (EstEchec(r)) return r;
                }
                return {};
            }));
    DefinirReglesFusion(QStringLiteral("RELATIONCOURSSUBSTITUT"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerRelationCoursSubstitut).Construire());
}
