#include "model/cours/AccesEmploiDuTemps.h"

#include "model/cours/WinRelationCours.h"

#include "core/ResultatParCode.h"
#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/RegistreDependants.h"

#include <QtCore/QDateTime>
#include <array>
#include <memory>
#include <stdexcept>

// ---- Errors ----

TErreurAccesEmploiDuTemps::TErreurAccesEmploiDuTemps(std::int32_t Genre, const IResultat& ResultatTable)
    : genre_(Genre), code_(CodeAccesRefusTable) {
    AjouterResultat(ResultatTable);
}

QString TErreurAccesEmploiDuTemps::GetMessage() const {
    QString m = NomClasse();
    if (genre_ == GenreAccesCours)
        m += QStringLiteral("/Cours");
    else if (genre_ == GenreAccesRelationCoursRessource)
        m += QStringLiteral("/RelationCoursRessource");
    switch (code_) {
    case CodeAccesRefusTable:
        if (NombreResultats() == 1) m += QStringLiteral(" : ") + Resultats().front()->GetMessage();
        break;
    case CodeAccesPriveeInterdite:
        m += QStringLiteral(" : Acces privée interdite pour cette opération");
        break;
    case CodeAccesModeTestLectureSeule:
        m += QStringLiteral(" : le mode test est read-only");
        break;
    case CodeAccesModeTestNonImplemente:
        m += QStringLiteral(" : le mode test n'est pas implémenté pour cette opération");
        break;
    default:
        m += QStringLiteral(" : Xi_Resultat = ") + QString::number(XiStatut());
    }
    return m;
}

std::int32_t CodeErreurAcces(const IResultat& Resultat) {
    const auto* e = dynamic_cast<const TErreurAccesEmploiDuTemps*>(Resultat.get());
    return e != nullptr ? e->Code() : 0;
}

EResultatInterne::EResultatInterne(IResultat Resultat) : EResultat(std::move(Resultat)) {}

// ---- Access objects ----

namespace {

std::array<TAccesEmploiDuTemps*, 4>& AccesParBase() {
    static std::array<TAccesEmploiDuTemps*, 4> acces{};
    return acces;
}

} // namespace

TAccesEmploiDuTemps::~TAccesEmploiDuTemps() {
    auto& acces = AccesParBase();
    if (numeroBase_ >= 0 && numeroBase_ < 4 && acces[std::size_t(numeroBase_)] == this)
        acces[std::size_t(numeroBase_)] = nullptr;
}

TAccesEmploiDuTemps& AccesEmploiDuTempsDeBase(int NumeroBase) {
    if (NumeroBase < 0 || NumeroBase >= 4) throw std::out_of_range("numéro de base hors de 0..3");
    TAccesEmploiDuTemps*& entree = AccesParBase()[std::size_t(NumeroBase)];
    if (entree == nullptr) entree = new TAccesEmploiDuTemps(NumeroBase);
    return *entree;
}

void LibererAccesEmploiDuTemps() {
    for (TAccesEmploiDuTemps*& entree : AccesParBase())
        delete entree; // its destructor clears the entry
}

TServicesAccesEmploiDuTemps& ServicesAccesEmploiDuTemps() {
    static TServicesAccesEmploiDuTemps services;
    return services;
}

// ---- Parent/child links ----

namespace {

// The base's parent/child relation, when it has one loaded.
TNetRelationCours* TableLiensCours(INetBaseTables& Base) {
    TNetRelationCours* t = TableRelationCours(Base);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

// The record linking the child to its parent (index 3), 0 when none.
std::uint32_t LienDuFils(TNetRelationCours& Liens, std::uint32_t Fils) {
    if (Fils == 0) return 0;
    const TArticleRelationCours cle{0, 0, Fils};
    return Liens.Handle()->XiNumeroCle(3, &cle);
}

} // namespace

std::uint32_t PereDeCoursSelonLiens(INetBaseTables& Base, std::uint32_t Fils) {
    TNetRelationCours* liens = TableLiensCours(Base);
    if (liens == nullptr || Fils == 0) return 0;
    const std::uint32_t pere = liens->CoursPereDe(Fils);
    return pere != Fils ? pere : 0;
}

bool CoursAvecFilsSelonLiens(INetBaseTables& Base, std::uint32_t Pere) {
    TNetRelationCours* liens = TableLiensCours(Base);
    return liens != nullptr && Pere != 0 && liens->NombreCoursFilsDe(Pere) > 0;
}

std::vector<std::uint32_t> CoursFilsSelonLiens(INetBaseTables& Base, std::uint32_t Pere) {
    TNetRelationCours* liens = TableLiensCours(Base);
    return liens != nullptr && Pere != 0 ? liens->CoursFilsDe(Pere) : std::vector<std::uint32_t>{};
}

// ---- Courses ----

namespace {

struct TTablesAcces {
    INetBaseTables* Base = nullptr;
    TNetCours* Cours = nullptr;
    TNetRelationCoursRessource* Relations = nullptr;
};

TTablesAcces TablesAcces(const TAccesEmploiDuTemps& Acces) {
    TTablesAcces t;
    t.Base = NetBaseNumero(Acces.NumeroBase());
    t.Cours = TableDeSlot(HandlesCours, Acces.NumeroBase());
    t.Relations = TableDeSlot(HandlesRelationCoursRessource, Acces.NumeroBase());
    if (t.Cours != nullptr && t.Cours->Handle() == nullptr) t.Cours = nullptr;
    if (t.Relations != nullptr && t.Relations->Handle() == nullptr) t.Relations = nullptr;
    return t;
}

template <class E> IResultat ErreurAcces(std::int32_t Genre, std::int32_t Code) {
    return std::make_shared<E>(Genre, Code);
}

// The table layer's answer: an error becomes an error of the operation (code 100), anything else
// passes unchanged.
template <class E> IResultat EnvelopperAcces(std::int32_t Genre, const IResultat& Resultat) {
    if (!EstEchec(Resultat)) return Resultat;
    return std::make_shared<E>(Genre, Resultat);
}

template <class E> IResultat TableAccesAbsente(std::int32_t Genre, const char* Table) {
    return std::make_shared<E>(Genre, Erreur(QStringLiteral("Table %1 absente").arg(QLatin1String(Table))));
}

double MaintenantAcces() {
    if (const auto& maintenant = ServicesAccesEmploiDuTemps().Maintenant) return maintenant();
    const QDateTime d = QDateTime::currentDateTime();
    return double(QDate(1899, 12, 30).daysTo(d.date())) + d.time().msecsSinceStartOfDay() / 86400000.0;
}

bool ReferencesArticleCoursInvalides(TNetCours& Cours, const TArticleCours& Article) {
    // The table checks its current record: the record is checked in the buffer, which is given back.
    const TArticleCours garde = Cours.Courant();
    Cours.Courant() = Article;
    const bool invalide = Cours.ReferencesCoursInvalides();
    Cours.Courant() = garde;
    return invalide;
}

void AffecterAlternanceAutomatique(INetBaseTables& Base, TArticleCours& Article) {
    if (const auto& deduite = ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut)
        Article.AlternanceAutomatique = deduite(Base, Article) == Article.Alternance;
}

// A council course's change announced on the channel "conseil", with the course record as data.
void PublierEvenementConseilAcces(INetBaseTables& Base, TEvenementArticle Evenement, std::uint32_t Cours,
                                  TArticleCours& Article) {
    if (TPublisherStd* publisher = Base.PublisherTables())
        publisher->PublierAPI(QStringLiteral("conseil"), Evenement, &Article,
                              static_cast<std::int32_t>(Cours));
}

bool EstCoursConseilAcces(const TArticleCours& Article) {
    return Article.StatutCours == TypeStatutCours::ConseilDeClasse;
}

// The position of a table kept while an operation moves it.
class TGardePositionAcces {
public:
    explicit TGardePositionAcces(TNetXi* Table) : table_(Table) {
        if (table_ != nullptr) table_->EmpilerCourant();
    }
    ~TGardePositionAcces() {
        if (table_ != nullptr) table_->DepilerCourant();
    }
    TGardePositionAcces(const TGardePositionAcces&) = delete;
    TGardePositionAcces& operator=(const TGardePositionAcces&) = delete;

private:
    TNetXi* table_;
};

// The pre-deletion step of a course: every relation of the course deleted through the access, then
// the rules the other tables registered for a deleted course.
IResultat AvantSuppressionCoursAcces(TAccesEmploiDuTemps& Acces, TTablesAcces& T, std::uint32_t Numero) {
    const TSuppressionReferencee suppression{*T.Base, QStringLiteral("COURS"), Numero, 0, ModeFaire};
    // A table that refuses the deletion does so before anything of the course is deleted.
    try {
        VerifierRefusDependants(suppression);
    } catch (const TExceptionInfosResultatParCode& e) {
        return ResultatDepuisException(e, e.Module == ModuleSansErreur ? ModuleEnveloppe : e.Module);
    }
    if (T.Relations != nullptr) {
        TGardePositionAcces garde(T.Relations);
        std::vector<std::uint32_t> relations;
        T.Relations->ParcourirRelationsDeCours(Numero,
                                               [&](std::uint32_t n, const TArticleRelationCoursRessource&) {
                                                   relations.push_back(n);
                                                   return false;
                                               });
        for (const std::uint32_t n : relations) {
            if (!T.Relations->Handle()->XiLire(n)) continue;
            IResultat r = SupprimerRelationCoursRessourceAcces(Acces);
            if (EstEchec(r) && !r->EstAnnulation()) return r;
        }
    }
    return ExecuterReglesDependants(suppression);
}

} // namespace

IResultat ModifierCoursAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero, TArticleCours& Article) {
    TTablesAcces t = TablesAcces(Acces);
    if (t.Cours == nullptr) return TableAccesAbsente<TErreurModification>(GenreAccesCours, "COURS");
    TArticleCours stocke{};
    if (!t.Cours->LireArticle(Numero, stocke))
        return ErreurAcces<TErreurModification>(GenreAccesCours, CodeAccesArticleInexistant);
    if (ReferencesArticleCoursInvalides(*t.Cours, Article))
        return ErreurAcces<TErreurModification>(GenreAccesCours, CodeAccesReferenceInvalide);
    if (stocke.Parente == TypeParenteCours::CoursFils && Article.Parente != TypeParenteCours::CoursFils) {
        if (TNetRelationCours* liens = TableLiensCours(*t.Base)) {
            TGardePositionAcces garde(liens);
            if (const std::uint32_t lien = LienDuFils(*liens, Numero);
                lien != 0 && liens->Handle()->XiLire(lien))
                if (IResultat r = liens->SupprimerArticleCourant(); EstEchec(r)) return r;
        }
        Article.CoursPere = Numero;
    }
    if (Article.IdentifiantCours == 0) Article.IdentifiantCours = t.Cours->NouvelIdentifiantCours();
    if (Article.StatutCours == TypeStatutCours::EnseignementNormal) {
        const bool repartitionTouchee =
            TDomaine::Differents(Article.DomainePotentiel, stocke.DomainePotentiel) ||
            Article.Duree != stocke.Duree || Article.Periode != stocke.Periode ||
            Article.Ponderation != stocke.Ponderation || Article.Alternance != stocke.Alternance;
        // A parent whose share-out no longer follows its own mode is a personalised one.
        if (Article.Parente == TypeParenteCours::CoursPere && Article.ModeRepartitionReel != 5 &&
            repartitionTouchee)
            Article.ModeRepartitionReel = 5;
        AffecterAlternanceAutomatique(*t.Base, Article);
    }
    const bool conseil = EstCoursConseilAcces(Article);
    if (conseil) PublierEvenementConseilAcces(*t.Base, TEvenementArticle::AvantModification, Numero, Article);
    Article.DerniereModif = MaintenantAcces();
    const IResultat r = t.Cours->ModifierArticle(Numero, Article);
    // Subscribers hear of the change only once it is made.
    if (conseil && !EstEchec(r))
        PublierEvenementConseilAcces(*t.Base, TEvenementArticle::ApresModification, Numero, Article);
    return EnvelopperAcces<TErreurModification>(GenreAccesCours, r);
}

IResultat ModifierCoursCourantAcces(TAccesEmploiDuTemps& Acces) {
    TTablesAcces t = TablesAcces(Acces);
    if (t.Cours == nullptr) return TableAccesAbsente<TErreurModification>(GenreAccesCours, "COURS");
    TArticleCours copie = t.Cours->Courant();
    const std::uint32_t numero = t.Cours->Handle()->XiNumeroCourant();
    t.Cours->Handle()->XiRelire();
    IResultat r = ModifierCoursAcces(Acces, numero, copie);
    t.Cours->Handle()->XiRelire();
    return r;
}

IResultat CreerCoursAcces(TAccesEmploiDuTemps& Acces) {
    TTablesAcces t = TablesAcces(Acces);
    if (t.Cours == nullptr) return TableAccesAbsente<TErreurCreation>(GenreAccesCours, "COURS");
    TArticleCours& tampon = t.Cours->Courant();
    if (t.Cours->ReferencesCoursInvalides())
        return ErreurAcces<TErreurCreation>(GenreAccesCours, CodeAccesReferenceInvalide);
    const std::uint32_t pere = tampon.Parente == TypeParenteCours::CoursFils ? tampon.CoursPere : 0;
    TNetRelationCours* liens = pere != 0 ? TableLiensCours(*t.Base) : nullptr;
    // A child needs the table of links: without it the course would be a child of no parent.
    if (pere != 0 && liens == nullptr)
        return TableAccesAbsente<TErreurCreation>(GenreAccesCours, "RELATIONCOURS");
    if (tampon.IdentifiantCours == 0) tampon.IdentifiantCours = t.Cours->NouvelIdentifiantCours();
    AffecterAlternanceAutomatique(*t.Base, tampon);
    const bool conseil = EstCoursConseilAcces(tampon);
    if (conseil) {
        TArticleCours annonce = tampon;
        PublierEvenementConseilAcces(*t.Base, TEvenementArticle::AvantCreation,
                                     t.Cours->Handle()->XiNumeroCourant(), annonce);
    }
    IResultat r = t.Cours->CreerArticleCourant();
    if (EstEchec(r)) {
        t.Cours->Handle()->XiRelire();
        return EnvelopperAcces<TErreurCreation>(GenreAccesCours, r);
    }
    const std::uint32_t numero = t.Cours->Handle()->XiNumeroCourant();
    if (pere != 0) {
        {
            TGardePositionAcces garde(liens);
            liens->Courant() = TArticleRelationCours{0, pere, numero};
            r = liens->CreerArticleCourant();
        }
        if (EstEchec(r)) {
            // The course goes again: a child without its link would be an orphan.
            if (t.Cours->Handle()->XiLire(numero)) t.Cours->SupprimerArticleCourant();
            t.Cours->Handle()->XiRelire();
            return r;
        }
        t.Cours->Handle()->XiLire(numero);
        t.Cours->Courant().CoursPere = pere;
    } else {
        t.Cours->Handle()->XiLire(numero);
        t.Cours->Courant().CoursPere = numero;
    }
    r = EnvelopperAcces<TErreurModification>(GenreAccesCours, t.Cours->ModifierArticleCourant());
    if (!EstEchec(r) && conseil) {
        TArticleCours annonce = t.Cours->Courant();
        PublierEvenementConseilAcces(*t.Base, TEvenementArticle::ApresCreation, numero, annonce);
    }
    if (r) t.Cours->Handle()->XiRelire();
    return r;
}

IResultat SupprimerCoursAcces(TAccesEmploiDuTemps& Acces) {
    TTablesAcces t = TablesAcces(Acces);
    if (t.Cours == nullptr) return TableAccesAbsente<TErreurSuppression>(GenreAccesCours, "COURS");
    const std::uint32_t numero = t.Cours->Handle()->XiNumeroCourant();
    if (numero == 0 || !t.Cours->Handle()->XiRelire())
        return ErreurAcces<TErreurSuppression>(GenreAccesCours, CodeAccesArticleInexistant);
    const TArticleCours article = t.Cours->Courant();
    // A parent that still has a child is refused before anything is deleted.
    if (article.Parente == TypeParenteCours::CoursPere && CoursAvecFilsSelonLiens(*t.Base, numero))
        return ErreurAcces<TErreurSuppression>(GenreAccesCours, CodeAccesCoursPereAvecFils);
    {
        TGardePositionAcces garde(t.Cours);
        if (EstEchec(AvantSuppressionCoursAcces(Acces, t, numero)))
            return ErreurAcces<TErreurSuppression>(GenreAccesCours, CodeAccesAvantSuppression);
    }
    if (!t.Cours->Handle()->XiLire(numero))
        return ErreurAcces<TErreurSuppression>(GenreAccesCours, CodeAccesArticleInexistant);
    const bool conseil = EstCoursConseilAcces(article);
    if (conseil) {
        TArticleCours annonce = article;
        PublierEvenementConseilAcces(*t.Base, TEvenementArticle::AvantSuppression, numero, annonce);
    }
    if (article.Parente == TypeParenteCours::CoursFils) {
        if (TNetRelationCours* liens = TableLiensCours(*t.Base)) {
            TGardePositionAcces garde(liens);
            if (const std::uint32_t lien = LienDuFils(*liens, numero);
                lien != 0 && liens->Handle()->XiLire(lien))
                if (IResultat r = liens->SupprimerArticleCourant(); EstEchec(r)) return r;
        }
    }
    const IResultat r = t.Cours->SupprimerArticleCourant();
    if (conseil && !EstEchec(r)) {
        TArticleCours annonce = t.Cours->Courant();
        PublierEvenementConseilAcces(*t.Base, TEvenementArticle::ApresSuppression, numero, annonce);
    }
    return EnvelopperAcces<TErreurSuppression>(GenreAccesCours, r);
}

// ---- Course-resource relations ----

namespace {

// A reference of the relation names no live record: its course, alternation, weighting (when set),
// subject, or its resource in the table of its kind. A table the base lacks cannot be asked.
bool ReferencesRelationAccesInvalides(const TTablesAcces& T, const TArticleRelationCoursRessource& Article) {
    INetBaseTables& base = *T.Base;
    const auto absente = [&](const QString& table, std::uint32_t numero) {
        return base.TableXi(table) != nullptr && !ArticleVivant(base, table, numero);
    };
    if (T.Cours == nullptr || !T.Cours->CoursExiste(Article.Cours)) return true;
    if (absente(QStringLiteral("ALTERNANCE"), Article.Alternance)) return true;
    if (Article.Ponderation != 0 && absente(QStringLiteral("PONDERATION"), Article.Ponderation)) return true;
    if (absente(QStringLiteral("MATIERE"), Article.Matiere)) return true;
    const QString table = NomTableDeGenreRessource(Article.GenreRessource);
    return !table.isEmpty() && absente(table, Article.Composante);
}

IResultat AvantSuppressionRelationAcces(INetBaseTables& Base, std::uint32_t Numero) {
    const TSuppressionReferencee suppression{Base, QStringLiteral("RELATIONCOURSRESSOURCE"), Numero, 0,
                                             ModeFaire};
    try {
        VerifierRefusDependants(suppression);
    } catch (const TExceptionInfosResultatParCode& e) {
        return ResultatDepuisException(e, e.Module == ModuleSansErreur ? ModuleEnveloppe : e.Module);
    }
    return ExecuterReglesDependants(suppression);
}

} // namespace

IResultat ModifierRelationCoursRessourceAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero,
                                              const TArticleRelationCoursRessource& Article) {
    TTablesAcces t = TablesAcces(Acces);
    if (t.Relations == nullptr)
        return TableAccesAbsente<TErreurModification>(GenreAccesRelationCoursRessource,
                                                      "RELATIONCOURSRESSOURCE");
    if (!t.Relations->RelationCoursRessourceExiste(Numero))
        return ErreurAcces<TErreurModification>(GenreAccesRelationCoursRessource, CodeAccesArticleInexistant);
    if (ReferencesRelationAccesInvalides(t, Article))
        return ErreurAcces<TErreurModification>(GenreAccesRelationCoursRessource, CodeAccesReferenceInvalide);
    const IResultat r = t.Relations->ModifierArticle(Numero, Article);
    if (EstEchec(r)) return EnvelopperAcces<TErreurModification>(GenreAccesRelationCoursRessource, r);
    ActualiserCoursDeRelation(Acces, Article.Cours);
    return r;
}

IResultat ModifierRelationCoursRessourceCouranteAcces(TAccesEmploiDuTemps& Acces) {
    TTablesAcces t = TablesAcces(Acces);
    if (t.Relations == nullptr)
        return TableAccesAbsente<TErreurModification>(GenreAccesRelationCoursRessource,
                                                      "RELATIONCOURSRESSOURCE");
    const TArticleRelationCoursRessource copie = t.Relations->Courant();
    const std::uint32_t numero = t.Relations->Handle()->XiNumeroCourant();
    t.Relations->Handle()->XiRelire();
    IResultat r = ModifierRelationCoursRessourceAcces(Acces, numero, copie);
    t.Relations->Handle()->XiRelire();
    return r;
}

IResultat CreerRelationCoursRessourceAcces(TAccesEmploiDuTemps& Acces) {
    TTablesAcces t = TablesAcces(Acces);
    if (t.Relations == nullptr)
        return TableAccesAbsente<TErreurCreation>(GenreAccesRelationCoursRessource, "RELATIONCOURSRESSOURCE");
    const TArticleRelationCoursRessource article = t.Relations->Courant();
    if (ReferencesRelationAccesInvalides(t, article))
        return ErreurAcces<TErreurCreation>(GenreAccesRelationCoursRessource, CodeAccesReferenceInvalide);
    const IResultat r = t.Relations->CreerArticleCourant();
    if (EstEchec(r)) return EnvelopperAcces<TErreurCreation>(GenreAccesRelationCoursRessource, r);
    ActualiserCoursDeRelation(Acces, article.Cours);
    return r;
}

IResultat SupprimerRelationCoursRessourceAcces(TAccesEmploiDuTemps& Acces) {
    TTablesAcces t = TablesAcces(Acces);
    if (t.Relations == nullptr)
        return TableAccesAbsente<TErreurSuppression>(GenreAccesRelationCoursRessource,
                                                     "RELATIONCOURSRESSOURCE");
    const std::uint32_t numero = t.Relations->Handle()->XiNumeroCourant();
    if (numero == 0 || !t.Relations->Handle()->XiRelire())
        return ErreurAcces<TErreurSuppression>(GenreAccesRelationCoursRessource, CodeAccesArticleInexistant);
    const std::uint32_t cours = t.Relations->Courant().Cours;
    {
        TGardePositionAcces garde(t.Relations);
        if (EstEchec(AvantSuppressionRelationAcces(*t.Base, numero)))
            return ErreurAcces<TErreurSuppression>(GenreAccesRelationCoursRessource,
                                                   CodeAccesAvantSuppression);
    }
    if (!t.Relations->Handle()->XiLire(numero))
        return ErreurAcces<TErreurSuppression>(GenreAccesRelationCoursRessource, CodeAccesArticleInexistant);
    const IResultat r = t.Relations->SupprimerArticleCourant();
    if (EstEchec(r)) return EnvelopperAcces<TErreurSuppression>(GenreAccesRelationCoursRessource, r);
    ActualiserCoursDeRelation(Acces, cours);
    return r;
}

void ActualiserCoursDeRelation(TAccesEmploiDuTemps& Acces, std::uint32_t Cours) {
    TTablesAcces t = TablesAcces(Acces);
    if (t.Cours == nullptr) return;
    TArticleCours article{};
    if (!t.Cours->LireArticle(Cours, article)) return;
    if (article.Parente != TypeParenteCours::CoursPere) {
        article.DerniereModif = MaintenantAcces();
        t.Cours->ModifierArticle(Cours, article);
    }
    if (article.Parente == TypeParenteCours::CoursSimple) return;
    const std::uint32_t reference =
        article.Parente == TypeParenteCours::CoursPere ? Cours : article.CoursPere;
    TArticleCours pere{};
    if (!t.Cours->LireArticle(reference, pere)) return;
    pere.DerniereModif = MaintenantAcces();
    if (const auto& horsFils = ServicesAccesEmploiDuTemps().RessourcesDuPereHorsFils) {
        if (horsFils(*t.Base, reference))
            pere.InfosCours = std::uint16_t(pere.InfosCours | 1u);
        else
            pere.InfosCours = std::uint16_t(pere.InfosCours & ~1u);
    }
    t.Cours->ModifierArticle(reference, pere);
}

// ---- Timetable objects' base ----

TAPIEmploiDuTemps::~TAPIEmploiDuTemps() = default;

IResultatParCode TAPIEmploiDuTemps::DernierResultatParCode() const {
    if (!dernierResultat_) return {};
    if (auto parCode = std::dynamic_pointer_cast<TResultatParCode>(dernierResultat_)) return parCode;
    return std::make_shared<TResultatParCode>(dernierResultat_);
}
